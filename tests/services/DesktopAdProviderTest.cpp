/*
 * Drives simulated adverts through loading, showing and closing by stepping an engine in 0.1 s
 * frames, so no test waits in real time. Each test builds a provider from the fixture's settings
 * and creates adverts whose callbacks append to one event list, which is then compared as a
 * sequence. Times are chosen to fall clearly before or after a threshold, and cards and banners
 * are found by object name in the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/DesktopAdBanner.h"
#include "services/DesktopAdCard.h"
#include "services/DesktopAdProvider.h"

namespace meow {
namespace {

class DesktopAdProviderTest : public ::testing::Test {
 protected:
  DesktopAdProviderTest() {
    settings.initSeconds = 0.5;
    settings.loadSeconds = 1.0;
    settings.rewardSeconds = 2.0;
    settings.interstitialSeconds = 1.0;
  }
  // Frames of 0.1 s.
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame count, so a product just under a whole number does
    // not lose a frame: 1.1 gives 11 steps.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine.Step(0.1);
  }
  // The callbacks capture the fixture, which outlives the adverts because those are locals of the
  // test bodies.
  AdEvents Recording() {
    AdEvents e;
    e.loaded = [this] { events.push_back("loaded"); };
    e.failedToLoad = [this](const std::string& m) { events.push_back("failed:" + m); };
    e.opening = [this] { events.push_back("opening"); };
    e.earnedReward = [this] { events.push_back("reward"); };
    e.closed = [this] { events.push_back("closed"); };
    return e;
  }
  // Looks the card up afresh on each call, since closing destroys it; null means that none is
  // open.
  DesktopAdCard* Card() {
    GameObject* card = GameObject::Find(DesktopAdCard::kObjectName);
    return card ? card->GetComponent<DesktopAdCard>() : nullptr;
  }

  Engine engine;
  DesktopAdSettings settings;
  std::vector<std::string> events;
};

TEST_F(DesktopAdProviderTest, InitialisationAndLoadsTakeTheirSetTimeAndNeverReportInsideTheCall) {
  DesktopAdProvider provider(settings);
  bool initialized = false;
  provider.Initialize([&] { initialized = true; });
  auto ad = provider.Create(AdFormat::Rewarded, "unit", Recording());
  ad->Load({});
  EXPECT_FALSE(initialized);
  EXPECT_TRUE(events.empty());
  Seconds(0.4);
  EXPECT_FALSE(initialized);
  // Now 0.6 s in: past the 0.5 s of initialisation but short of the 1.0 s load.
  Seconds(0.2);
  EXPECT_TRUE(initialized);
  EXPECT_FALSE(ad->IsLoaded());
  // 1.1 s after Load. The load time runs alongside initialisation; one after the other they would
  // need 1.5 s.
  Seconds(0.5);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(DesktopAdProviderTest, FillRateDecidesWhichLoadsGetAnAdvert) {
  settings.fillRate = 0.5;
  settings.loadSeconds = 0;
  // One provider serves all six loads, because the rate is kept across its loads rather than
  // within a single advert.
  DesktopAdProvider provider(settings);
  int filled = 0;
  for (int i = 0; i < 6; ++i) {
    events.clear();
    auto ad = provider.Create(AdFormat::Interstitial, "unit", Recording());
    ad->Load({});
    Seconds(0.1);
    ASSERT_EQ(events.size(), 1u);
    if (ad->IsLoaded()) ++filled;
    EXPECT_EQ(events[0], ad->IsLoaded() ? "loaded" : "failed:No fill");
  }
  // An exact count, 0.5 of 6, so the fill has to follow a fixed pattern; independent random draws
  // would miss 3 in many runs.
  EXPECT_EQ(filled, 3);
}

TEST_F(DesktopAdProviderTest, NoFillAndFullFillHoldFromTheFirstLoad) {
  settings.loadSeconds = 0;
  for (const double rate : {0.0, 1.0}) {
    settings.fillRate = rate;
    DesktopAdProvider provider(settings);
    for (int i = 0; i < 4; ++i) {
      auto ad = provider.Create(AdFormat::Rewarded, "unit", Recording());
      ad->Load({});
      Seconds(0.1);
      EXPECT_EQ(ad->IsLoaded(), rate == 1.0) << "fill rate " << rate << ", load " << i;
    }
  }
}

TEST_F(DesktopAdProviderTest, RewardOnlyWhenTheCountdownEnds) {
  DesktopAdProvider provider(settings);
  auto ad = provider.Create(AdFormat::Rewarded, "unit", Recording());
  ad->Load({});
  Seconds(1.1);
  ad->Show();
  // Showing uses the advert up at once, before any frame has run.
  EXPECT_FALSE(ad->IsLoaded());
  Seconds(0.1);
  ASSERT_NE(Card(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening"}));
  // About 1.6 s since Show, still under the 2 s reward time; the next 0.6 s brings it to 2.2 s.
  Seconds(1.5);
  EXPECT_EQ(events.back(), "opening");
  Seconds(0.6);
  EXPECT_EQ(events.back(), "reward");
  EXPECT_TRUE(Card()->RewardEarned());
  // The player closes the card with its button.
  GameObject* close = GameObject::Find(std::string(DesktopAdCard::kObjectName) + "/CloseButton");
  ASSERT_NE(close, nullptr);
  close->GetComponent<Button>()->Press();
  Seconds(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
  EXPECT_EQ(Card(), nullptr);
}

// The card says in plain words what closing does while it counts down, and
// once the countdown is over that it waits for X.
TEST_F(DesktopAdProviderTest, TheCardSaysWhatClosingDoesAndThatItWaitsForX) {
  struct Case {
    AdFormat format;
    const char* during;
    const char* after;
  };
  const Case cases[] = {
      {AdFormat::Rewarded, "Your reward comes in 2 s.\nClosing now (X) gives no reward.",
       "Reward earned!\nTap X to go back to the game."},
      {AdFormat::Interstitial, "Tap X to close this advert at any time.\nIt ends in 1 s.",
       "The advert has ended.\nTap X to go back to the game."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.during);
    DesktopAdProvider provider(settings);
    auto ad = provider.Create(c.format, "unit", Recording());
    ad->Load({});
    Seconds(1.1);
    ad->Show();
    // At most 0.1 s of the countdown has run, so at least 1.9 s and 0.9 s are left, which the
    // texts give as 2 and 1.
    Seconds(0.1);
    GameObject* label = GameObject::Find(std::string(DesktopAdCard::kObjectName) + "/Countdown");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, c.during);
    // Outlasts both countdowns, 2 s and 1 s.
    Seconds(3.0);
    ASSERT_NE(Card(), nullptr);  // the card stays until the player closes it
    EXPECT_EQ(label->GetComponent<Text>()->text, c.after);
    // The next case finds its card by the same name, so this one has to be closed and gone first.
    Card()->Close();
    Seconds(0.2);
  }
}

TEST_F(DesktopAdProviderTest, ClosingEarlyEarnsNothing) {
  DesktopAdProvider provider(settings);
  auto ad = provider.Create(AdFormat::Rewarded, "unit", Recording());
  ad->Load({});
  Seconds(1.1);
  ad->Show();
  Seconds(1.0);
  ASSERT_NE(Card(), nullptr);
  Card()->Close();
  // Runs well past the 2 s reward time, so a countdown still going after the close would add a
  // reward to the list.
  Seconds(3.0);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(DesktopAdProviderTest, BackKeyClosesTheCardAndNeverReachesTheGame) {
  DesktopAdProvider provider(settings);
  auto ad = provider.Create(AdFormat::Rewarded, "unit", Recording());
  ad->Load({});
  Seconds(1.1);
  ad->Show();
  Seconds(1.0);
  ASSERT_NE(Card(), nullptr);
  Input::QueueBack();
  // A single step, because the key counts as down only for the frame that takes it; the card has
  // used it up by the time the game could ask.
  engine.Step(0.1);
  EXPECT_FALSE(Input::GetBackDown());
  Seconds(3.0);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
  // With the card gone the game has the key again.
  Input::QueueBack();
  engine.Step(0.1);
  EXPECT_TRUE(Input::GetBackDown());
}

TEST_F(DesktopAdProviderTest, DestroyedAdvertRaisesNoLateEvents) {
  DesktopAdProvider provider(settings);
  auto ad = provider.Create(AdFormat::Rewarded, "unit", Recording());
  ad->Load({});
  // Destroyed with its 1 s load still pending; the 2 s that follow would bring out a late loaded
  // or failed event.
  ad.reset();
  Seconds(2);
  EXPECT_TRUE(events.empty());
}

TEST_F(DesktopAdProviderTest, BannerIsAStripAtTheTopWithTheAdaptiveHeight) {
  // Set before the banner loads, because its size is worked out from the screen width.
  Input::SetScreenSize({1080, 1920});
  DesktopAdProvider provider(settings);
  auto banner = provider.Create(AdFormat::Banner, "unit", Recording());
  EXPECT_EQ(banner->HeightInPixels(), 0);
  banner->Load({});
  Seconds(1.1);
  ASSERT_TRUE(banner->IsLoaded());
  // 1080 / 360 is 3 pixels per dp, and 50 x 3 = 150.
  EXPECT_EQ(banner->HeightInPixels(), 150);  // 50 dp on a 360 dp wide screen of 1080 pixels
  EXPECT_EQ(banner->WidthInPixels(), 1080);
  GameObject* strip = GameObject::Find(std::string(DesktopAdBanner::kObjectName) + "/Strip");
  ASSERT_NE(strip, nullptr);
  Rect rect = strip->GetComponent<RectTransform>()->WorldRect();
  EXPECT_NEAR(rect.height, 150, 0.5);
  // World y runs upwards, so a strip 150 high at the top starts at y = 1770.
  EXPECT_NEAR(rect.y + rect.height, 1920, 0.5);  // touches the top edge
  EXPECT_NEAR(rect.width, 1080, 0.5);
  // A banner has no close step here: destroying the advert takes its object out of the scene,
  // checked a frame later.
  banner.reset();
  Seconds(0.1);
  EXPECT_EQ(GameObject::Find(DesktopAdBanner::kObjectName), nullptr);
}

}  // namespace
}  // namespace meow
