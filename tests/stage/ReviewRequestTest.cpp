/*
 * Checks on which starts the main panel asks for a review and what each answer leads to. Building
 * the fixture is the first start; Run plays further ones by calling CheckReview, answers the alert
 * when it opens and returns the numbers of the starts that asked. The tests compare those numbers
 * with the stored preferences and with the requests and launches the scripted provider counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Localization.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/layout/EngineSystems.h"
#include "engine/ui/Text.h"
#include "services/ScriptedReviewProvider.h"
#include "stage/MainCanvas.h"
#include "support/TempDir.h"
#include "BareAlertView.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

enum class Answer { No, Yes };

class ReviewRequestTest : public ::testing::Test {
 protected:
  ReviewRequestTest() {
    EngineSystems::Install(engine);
    Paths::SetPersistentDataPath(folder.Path());
    Preferences::DeleteAll();
    TweenUtil::isTweening = false;
    Localization::LoadSheet("key,Korean,English,Japanese\nTexts.RequestReviewGooglePlay,a,Enjoying it?,c\n");
    Localization::SetLanguage("English");
    ReviewProvider::Use(review);
    alert = test::BareAlertView();
    canvas = GameObject::Create("MainPanel")->AddComponent<MainCanvas>();
    canvas->alertView = alert;
    Frames(1);  // the first start: never asks
    EXPECT_FALSE(alert->goPanel->ActiveSelf());
  }
  ~ReviewRequestTest() override {
    ReviewProvider::Use(nullptr);
    Preferences::DeleteAll();
    TweenUtil::isTweening = false;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  // `starts` more starts of the main panel, answering each request; the starts (counted
  // from the first one) that asked.
  std::vector<int> Run(int starts, Answer answer) {
    std::vector<int> asked;
    for (int i = 0; i < starts; ++i) {
      // Counted up whether or not the start asks. The first pass gives 2, and a second Run goes on
      // from where the first one stopped.
      const int start = ++started;
      canvas->CheckReview();
      if (!alert->goPanel->ActiveSelf()) continue;
      asked.push_back(start);
      EXPECT_EQ(alert->thisText->text, "Enjoying it?");
      Frames(30);  // the pop-up ends
      if (answer == Answer::Yes) alert->OnPressOKButton();
      else alert->OnPressCancelButton();
      // Closed by hand, since an alert still open would be counted as asking on the next start.
      alert->goPanel->SetActive(false);
    }
    return asked;
  }

  Engine engine;
  test::TempDir folder;
  std::shared_ptr<ScriptedReviewProvider> review = std::make_shared<ScriptedReviewProvider>();
  AlertView* alert = nullptr;
  MainCanvas* canvas = nullptr;
  int started = 1;
};

TEST_F(ReviewRequestTest, AskedOnTheSecondFifthAndTenthStartWhileThePlayerSaysNo) {
  // Covers starts 2 to 14, so 11 to 14 must stay silent. The count stops at 10 and the asking ends
  // there, although the player never said yes.
  EXPECT_EQ(Run(13, Answer::No), (std::vector<int>{2, 5, 10}));
  EXPECT_EQ(Preferences::GetInt("AppOpenCount"), 10);
  EXPECT_EQ(Preferences::GetInt("isWriteReview"), 1);
  EXPECT_EQ(review->requests, 0);
}

TEST_F(ReviewRequestTest, AYesRequestsTheReviewFlowAndEndsTheAsking) {
  EXPECT_EQ(Run(1, Answer::Yes), std::vector<int>{2});
  EXPECT_EQ(Preferences::GetInt("isWriteReview"), 1);
  ASSERT_EQ(review->requests, 1);
  Frames(3);
  EXPECT_EQ(review->launches, 0);  // waits for the request
  // Completes the pending request; the review screen is launched in the frames after it.
  review->Finish();
  Frames(2);
  EXPECT_EQ(review->launches, 1);
  // Starts 3 to 14, which include the fifth and tenth that would have asked after a no.
  EXPECT_EQ(Run(12, Answer::No), std::vector<int>{});
  // The count stays where it was when the asking ended.
  EXPECT_EQ(Preferences::GetInt("AppOpenCount"), 2);
}

TEST_F(ReviewRequestTest, ARequestThatFailsEndsWithoutTheReviewScreen) {
  // Set before the yes, so the request is made as usual and fails when it finishes.
  review->failRequest = true;
  EXPECT_EQ(Run(1, Answer::Yes), std::vector<int>{2});
  ASSERT_EQ(review->requests, 1);
  review->Finish();
  Frames(3);
  EXPECT_EQ(review->launches, 0);
}

}  // namespace
}  // namespace meow
