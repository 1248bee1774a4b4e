/*
 * Plays the start of the game through its intro and loading screens: back key, quit alert,
 * cancelled sign-in, reload, store link and tap sounds. Each test opens a GameRun with a scripted
 * ad provider, then steps frames and sends keys, taps or button presses to the scene. Time is
 * counted in frames at 60 a second, so the number of frames between two steps decides which timers
 * have run out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StartupTestEnv.h"
#include "audio/AudioManager.h"
#include "engine/base/Application.h"
#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "game/InGameManager.h"
#include "game/InLoadingManager.h"
#include "services/ScriptedSignInProvider.h"
#include "ui/AlertView.h"

namespace meow {
namespace {

using test::GameRun;

class IntroScreenTest : public test::StartupTest {
 protected:
  // Looks the window up on each call, so no pointer is kept across a scene change.
  AlertView* Alert() { return SceneManager::FindByPath("Canvas/AlertView/Window")->GetComponent<AlertView>(); }
  std::string AlertText() {
    return SceneManager::FindByPath("Canvas/AlertView/Window/Message")->GetComponent<Text>()->text;
  }
  void Back(GameRun& run) {
    // Input is queued and takes effect in the next frame, which is why one frame follows.
    Input::QueueBack();
    run.Frames(1);
  }
};

TEST_F(IntroScreenTest, BackOnceArmsTwiceWithinHalfASecondAsksToQuitOnce) {
  auto ads = std::make_shared<ScriptedAdProvider>();
  GameRun run(ads);
  ASSERT_TRUE(run.Open());
  run.Frames(2);
  IntroCanvas* intro = run.Intro();

  Back(run);
  run.Frames(40);  // more than 0.5 s: the window closed
  EXPECT_FALSE(Alert()->IsOpen());
  EXPECT_EQ(intro->backPress.ClickCount, 0);

  Back(run);
  // 5 frames are about 0.08 s, well inside the half second in which a second press counts.
  run.Frames(5);
  Back(run);
  run.Frames(2);
  ASSERT_TRUE(Alert()->IsOpen());
  EXPECT_EQ(AlertText(), "Do you want to quit the game?");
  EXPECT_EQ(intro->backPress.ClickCount, 3);

  // With the alert open the back key closes it and is not counted.
  run.Frames(40);
  Back(run);
  run.Frames(30);
  EXPECT_FALSE(Alert()->IsOpen());
  EXPECT_EQ(intro->backPress.ClickCount, 0);
}

TEST_F(IntroScreenTest, QuitAlertCancelOnlyClosesAndOkQuits) {
  auto ads = std::make_shared<ScriptedAdProvider>();
  GameRun run(ads);
  ASSERT_TRUE(run.Open());
  run.Frames(2);
  run.Intro()->QuitAlert();
  run.Frames(30);
  SceneManager::FindByPath("Canvas/AlertView/Window/OkNo/No")->GetComponent<Button>()->Press();
  run.Frames(30);
  EXPECT_FALSE(Alert()->IsOpen());
  EXPECT_FALSE(Application::QuitRequested());

  // Opened a second time to show that a cancelled alert can still be used to quit.
  run.Intro()->QuitAlert();
  run.Frames(30);
  SceneManager::FindByPath("Canvas/AlertView/Window/OkNo/Yes")->GetComponent<Button>()->Press();
  run.Frames(2);
  EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(IntroScreenTest, CancelledSignInShowsTheMessageAndTheStartControlWorksAfterwards) {
  auto ads = std::make_shared<ScriptedAdProvider>();
  auto signIn = std::make_shared<ScriptedSignInProvider>();
  signIn->SetGoogleOutcome(SignInStatus::Cancelled);
  GameRun run(ads, signIn);
  ASSERT_TRUE(run.Open());
  run.Frames(2);
  run.PressStart();  // before the check ends: it is getting ready
  // About 0.83 s is too short for the check to end, so the loading picture from the early tap
  // still shows. After 40 more frames, 1.5 s from the tap, sign-in has been tried once and its
  // message is up.
  run.Frames(50);
  EXPECT_TRUE(run.LoadingShown());
  EXPECT_FALSE(Alert()->IsOpen());
  run.Frames(40);
  EXPECT_EQ(signIn->GoogleSignInCount(), 1);
  ASSERT_TRUE(Alert()->IsOpen());
  EXPECT_EQ(AlertText(), "Google sign-in was cancelled.");
  ASSERT_TRUE(run.Intro()->canStart);
  // The message is read first: the early tap does not start the game under it.
  EXPECT_FALSE(run.LoadingShown());
  // No user file may be written before the game is really started.
  EXPECT_FALSE(std::filesystem::exists(Paths::PersistentDataPath() / "XML/User.xml"));
  run.PressStart();
  EXPECT_TRUE(run.LoadingShown());
}

TEST_F(IntroScreenTest, LoadingScreenReloadsAndReturnsToTheRecordedScreenAfterAboutFourSeconds) {
  auto ads = std::make_shared<ScriptedAdProvider>();
  GameRun run(ads);
  ASSERT_TRUE(run.Open());
  // Waits up to 120 frames, 2 s, for the start to be allowed; the bound keeps a start that never
  // comes from hanging the test.
  for (int i = 0; i < 120 && !run.Intro()->canStart; ++i) run.Frames(1);
  run.PressStart();
  run.Frames(20);
  // The scripted provider finishes only when told to, so the test decides when the start may go
  // on.
  ads->CompleteInitialize();
  run.Frames(3);
  ASSERT_TRUE(GameRun::MakingShown());

  InGameManager::Instance->loadingPrevScene = "MakingScene";
  // Differs from the reset value, so the -5 checked at the end must come from the reload.
  InGameManager::Instance->wheelStartTime = 100;
  SceneManager::LoadScene("LoadingScene");
  run.Frames(2);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "LoadingScene");
  // Begins at the 2 frames already run. The return is due at about 240 frames, and the limit of
  // 600, 10 s, ends the loop if the screen is stuck.
  int frames = 2;
  while (SceneManager::ActiveSceneName() == "LoadingScene" && frames < 600) {
    run.Frames(1);
    ++frames;
  }
  EXPECT_TRUE(GameRun::MakingShown());
  EXPECT_NEAR(frames / 60.0, 4.0, 0.1);
  // A spin time of -5 lies a full 5-second wait before time 0, so the wheel is free after a
  // reload.
  EXPECT_EQ(InGameManager::Instance->wheelStartTime, -5);
}

TEST_F(IntroScreenTest, ReloadStartedAgainBeginsFromTheStart) {
  auto ads = std::make_shared<ScriptedAdProvider>();
  GameRun run(ads);
  ASSERT_TRUE(run.Open());
  run.Frames(2);
  InGameManager::Instance->loadingPrevScene = "IntroScene";
  SceneManager::LoadScene("LoadingScene");
  run.Frames(1);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "LoadingScene");
  run.Frames(119);
  // Without the restart the screen would change at about 4 s. It must still be up at 1 + 119 + 200
  // = 320 frames, and 50 more make 250 frames, about 4.2 s, since the restart.
  GameObject::FindObjectOfType<InLoadingManager>()->SetStart();  // 2 s in: the earlier run stops
  run.Frames(200);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "LoadingScene");  // 5.3 s in all
  run.Frames(50);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "IntroScene");
}

TEST_F(IntroScreenTest, MoreGamesOpensTheStoreSearchLink) {
  auto ads = std::make_shared<ScriptedAdProvider>();
  GameRun run(ads);
  ASSERT_TRUE(run.Open());
  std::string opened;
  Application::SetUrlOpener([&](const std::string& url) {
    opened = url;
    return true;
  });
  GameObject::Find("Canvas/MoreGamesButton")->GetComponent<Button>()->Press();
  // The opener refers to the local string above, so it must be gone before the test returns.
  Application::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, "https://meowdrobe.example/more-games");
}

TEST_F(IntroScreenTest, EveryTapClicksWhateverItHits) {
  auto ads = std::make_shared<ScriptedAdProvider>();
  GameRun run(ads);
  ASSERT_TRUE(run.Open());
  run.Frames(2);
  // Counts the pool's voices named button, so two overlapping clicks show as two.
  auto clicks = [] {
    int count = 0;
    for (SoundEffect* effect : AudioManager::Inst()->SoundFxPool()) count += effect->Name() == "button" ? 1 : 0;
    return count;
  };
  EXPECT_EQ(clicks(), 0);
  Input::QueuePointer(Input::PointerAction::Down, {20, 960});  // empty background
  run.Frames(1);
  EXPECT_EQ(clicks(), 1);
  // Both actions are queued together, but only the Down clicks: the count goes from 1 to 2, not 3.
  Input::QueuePointer(Input::PointerAction::Up, {20, 960});
  Input::QueuePointer(Input::PointerAction::Down, {540, 1400});
  run.Frames(3);
  EXPECT_EQ(clicks(), 2);  // not singleton: a second voice
}

}  // namespace
}  // namespace meow
