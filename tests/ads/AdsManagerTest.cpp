/*
 * Drives AdsManager against a scripted advert provider, so a test decides when an advert loads,
 * opens, pays or closes and then checks what the game is told. Events from the provider are only
 * noted when they happen; rewards, banner heights and SDK completion reach the game when Frames
 * steps the engine. Loading is the exception, as it is reported from inside the ask itself. The
 * provider and the banner event are static on AdsManager, so the fixture sets them up before each
 * test and undoes them after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "../data/DataTestEnv.h"
#include "ads/AdsManager.h"
#include "data/XMLManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/ScriptedAdProvider.h"

namespace meow {
namespace {

class AdsManagerTest : public ::testing::Test {
 protected:
  // The provider is set before the component is added, so the manager meets the scripted provider
  // from its first moment. isTest starts on, which selects the kTest unit ids; the live-mode test
  // turns it off.
  AdsManagerTest() {
    AdsManager::SetProvider(provider);
    ads = GameObject::Create("Services")->AddComponent<AdsManager>();
    ads->isTest = true;
    bannerListener = AdsManager::OnLoadedBanner.AddListener([this](float h) { banners.push_back(h); });
  }
  // The banner event is static and its listener captures this fixture, so it must be removed
  // before the fixture dies. The body runs before the members are destroyed, which means the
  // engine is torn down with no provider set.
  ~AdsManagerTest() override {
    AdsManager::OnLoadedBanner.RemoveListener(bannerListener);
    AdsManager::SetProvider(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  // Results are appended, not overwritten, so a test can tell one delivery from two.
  AdsManager::Callback Record() {
    return [this](AdsCallbackState s) { results.push_back(s); };
  }
  // Takes the first rewarded unit listed, or null if there is none. That is the get-item unit as
  // long as no other rewarded slot is in use; the attend-double test asks for the newest unit
  // instead.
  ScriptedAdUnit* GetItemUnit() const {
    for (ScriptedAdUnit* unit : provider->Units(AdFormat::Rewarded)) return unit;
    return nullptr;
  }

  // Declared before the engine and so destroyed after it: members go in reverse order.
  std::shared_ptr<ScriptedAdProvider> provider = std::make_shared<ScriptedAdProvider>();
  Engine engine;
  AdsManager* ads = nullptr;
  std::vector<AdsCallbackState> results;
  // Each height announced, repeats included, so the tests check the number of reports as well as
  // their values.
  std::vector<float> banners;
  int bannerListener = 0;
};

// One InitAds call makes two units, one rewarded and one interstitial, and starts their loads. A
// second call while those loads run must leave the count at 2, so callers may repeat it.
TEST_F(AdsManagerTest, InitAdsPreloadsGetItemAndExitMakingWithTestUnits) {
  ads->testDeviceId = "TEST-DEVICE";
  Frames(1);
  ads->InitAds();
  ASSERT_EQ(provider->Units(AdFormat::Rewarded).size(), 1u);
  ASSERT_EQ(provider->Units(AdFormat::Interstitial).size(), 1u);
  EXPECT_EQ(GetItemUnit()->UnitId(), AdsManager::kTestRewardedId);
  EXPECT_EQ(provider->Newest(AdFormat::Interstitial)->UnitId(), AdsManager::kTestInterstitialId);
  EXPECT_EQ(GetItemUnit()->LoadCount(), 1);
  EXPECT_EQ(GetItemUnit()->LastRequest().testDevices, std::vector<std::string>{"TEST-DEVICE"});
  ads->InitAds();  // loads in flight: nothing more
  EXPECT_EQ(provider->CreatedCount(), 2);
}

// The test device id is filled in here as well, and the request must still leave it out: isTest
// alone decides whether it is sent.
TEST_F(AdsManagerTest, LiveModeUsesTheConfiguredUnitsWithoutTestDevice) {
  ads->isTest = false;
  ads->testDeviceId = "TEST-DEVICE";
  ads->androidGetItemId = "live-get-item";
  ads->androidExitMakingId = "live-exit";
  ads->InitAds();
  EXPECT_EQ(GetItemUnit()->UnitId(), "live-get-item");
  EXPECT_EQ(provider->Newest(AdFormat::Interstitial)->UnitId(), "live-exit");
  EXPECT_TRUE(GetItemUnit()->LastRequest().testDevices.empty());
}

// Three asks share one load: the later two, with a null callback, find it in flight and create
// nothing. A finished load only makes the advert ready; the player has to ask again to see it.
TEST_F(AdsManagerTest, NotReadyGivesLoadingOnceAndStartsOneLoad) {
  ads->WatchVideoWithGetItem(Record());
  EXPECT_EQ(results, std::vector<AdsCallbackState>{AdsCallbackState::Loading});  // from inside the call
  ads->WatchVideoWithGetItem(nullptr);
  ads->WatchVideoWithGetItem(nullptr);
  Frames(10);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(provider->CreatedCount(), 1);
  EXPECT_EQ(GetItemUnit()->LoadCount(), 1);
  GetItemUnit()->FinishLoad();
  Frames(10);
  EXPECT_EQ(results.size(), 1u);  // nothing is shown when the load finishes
  EXPECT_EQ(GetItemUnit()->ShowCount(), 0);
}

// Open, reward and close all happen between two frames on another thread, so the close must not
// cancel a reward already earned. The callback then runs inside Frames, on the test's own thread.
TEST_F(AdsManagerTest, EarnedRewardArrivesExactlyOnceOnALaterFrameOnTheMainThread) {
  ads->InitAds();
  GetItemUnit()->FinishLoad();
  Frames(1);
  std::thread::id callbackThread;
  ads->WatchVideoWithGetItem([&](AdsCallbackState s) {
    results.push_back(s);
    callbackThread = std::this_thread::get_id();
  });
  // Kept in a variable because after Close the slot holds a different unit, and GetItemUnit would
  // return that one.
  ScriptedAdUnit* shown = GetItemUnit();
  EXPECT_EQ(shown->ShowCount(), 1);
  std::thread sdk([shown] {
    shown->Open();
    shown->EarnReward();
    shown->Close();
  });
  sdk.join();
  // Joining the thread is not enough to deliver the reward; it waits for the next engine step.
  EXPECT_TRUE(results.empty());
  Frames(1);
  ASSERT_EQ(results, std::vector<AdsCallbackState>{AdsCallbackState::Success});
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  Frames(10);
  EXPECT_EQ(results.size(), 1u);
  // Closing loaded the slot again with a fresh advert.
  EXPECT_EQ(provider->Units(AdFormat::Rewarded).size(), 1u);
  EXPECT_NE(GetItemUnit(), nullptr);
  EXPECT_EQ(GetItemUnit()->LoadCount(), 1);
  // Two units from InitAds plus the replacement made after closing.
  EXPECT_EQ(provider->CreatedCount(), 3);
}

// Neither event carries a reward, and the caller is not told of the failure either. A screen that
// waits for an answer must be able to go on without one.
TEST_F(AdsManagerTest, ClosedEarlyOrFailedToShowSendsNothing) {
  ads->InitAds();
  GetItemUnit()->FinishLoad();
  ads->WatchVideoWithGetItem(Record());
  GetItemUnit()->FailShow();
  GetItemUnit()->Close();
  Frames(20);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(static_cast<bool>(ads->callback));  // stays until replaced
}

// The loading flag drops inside FailLoad, with no frame needed. If it stayed set, the second ask
// would take the dead load for one in flight and the slot would never fill again. Each ask gives
// one result and the failure adds none.
TEST_F(AdsManagerTest, FailedLoadClearsTheFlagSoTheNextAskTriesAgain) {
  ads->WatchVideoWithGetItem(Record());
  GetItemUnit()->FailLoad("no fill");
  EXPECT_FALSE(ads->Flags().isLoadingGetItemAd);
  Frames(5);
  EXPECT_EQ(provider->CreatedCount(), 1);  // no retry by itself
  ads->WatchVideoWithGetItem(Record());
  EXPECT_EQ(provider->CreatedCount(), 2);
  EXPECT_EQ(results.size(), 2u);
}

// Both rewards are pending before the first step, yet a frame clears just one completion flag,
// get-item before roulette. There is a single callback for all asks: the roulette ask replaces the
// null one, so it also receives the get-item reward on frame 1.
TEST_F(AdsManagerTest, TwoRewardsInOneFrameAreDeliveredOnTwoFrames) {
  ads->InitAds();
  GetItemUnit()->FinishLoad();
  ads->WatchVideoWithGetItem(nullptr);
  GetItemUnit()->EarnReward();
  std::vector<std::pair<int, AdsCallbackState>> seen;
  int frame = 0;
  ads->WatchVideoWithRoulette([&](AdsCallbackState s) { seen.push_back({frame, s}); });
  frame = 1;
  Frames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, 1);
  EXPECT_FALSE(ads->Flags().isCompleteGetItemAd);
  EXPECT_TRUE(ads->Flags().isCompleteRouletteAd);
  // Set again before the second step, so the check does not depend on the callback outliving its
  // first delivery.
  ads->callback = [&](AdsCallbackState s) { seen.push_back({frame, s}); };
  frame = 2;
  Frames(1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].first, 2);
  EXPECT_FALSE(ads->Flags().isCompleteRouletteAd);
  Frames(5);
  EXPECT_EQ(seen.size(), 2u);
}

// This ask succeeds without creating any unit, but Success still waits for a frame, so the caller
// never gets it from inside its own call.
TEST_F(AdsManagerTest, RouletteRewardsOnTheNextFrameWithoutAnAdvert) {
  ads->WatchVideoWithRoulette(Record());
  EXPECT_TRUE(results.empty());
  Frames(1);
  EXPECT_EQ(results, std::vector<AdsCallbackState>{AdsCallbackState::Success});
  EXPECT_EQ(provider->CreatedCount(), 0);
}

TEST_F(AdsManagerTest, AttendDoublePaysOnlyForAWatchedAdvert) {
  ads->WatchVideoWithAttendDouble(Record());
  EXPECT_EQ(results, std::vector<AdsCallbackState>{AdsCallbackState::Loading});
  ScriptedAdUnit* unit = provider->Newest(AdFormat::Rewarded);
  ASSERT_NE(unit, nullptr);
  unit->FinishLoad();
  Frames(1);
  // Closed before the reward: nothing.
  results.clear();
  ads->WatchVideoWithAttendDouble(Record());
  EXPECT_EQ(unit->ShowCount(), 1);
  unit->Open();
  unit->Close();
  Frames(3);
  EXPECT_TRUE(results.empty());
  // Watched to the end: Success.
  ScriptedAdUnit* again = provider->Newest(AdFormat::Rewarded);
  ASSERT_NE(again, nullptr);
  // Covers both a slot that is ready again and one whose new load is still running.
  if (!again->IsLoaded()) again->FinishLoad();
  Frames(1);
  ads->WatchVideoWithAttendDouble(Record());
  again->Open();
  again->EarnReward();
  again->Close();
  Frames(3);
  // A single Success and no Loading shows that this ask found the advert ready.
  EXPECT_EQ(results, std::vector<AdsCallbackState>{AdsCallbackState::Success});
}

// An ask made before the load is remembered and served when the load ends. After that the once
// flag blocks further shows, even with a second advert loaded and ready.
TEST_F(AdsManagerTest, AppStartInterstitialShowsOnceWhenItHasLoaded) {
  ads->WatchAdWithAppStart();
  ScriptedAdUnit* first = provider->Newest(AdFormat::Interstitial);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ShowCount(), 0);
  first->FinishLoad();
  Frames(1);
  EXPECT_EQ(first->ShowCount(), 1);  // shown as soon as it loaded
  first->Open();
  first->Close();
  Frames(1);
  ScriptedAdUnit* second = provider->Newest(AdFormat::Interstitial);
  ASSERT_NE(second, first);  // loaded again after closing
  second->FinishLoad();
  Frames(1);
  ads->WatchAdWithAppStart();  // the making screen opens again
  Frames(1);
  EXPECT_EQ(second->ShowCount(), 0);
  EXPECT_TRUE(ads->Flags().isOnceAppStartAd);
}

// Unlike at app start, a first ask that finds nothing ready is followed here by a second one,
// which shows the advert at once, without a frame between.
TEST_F(AdsManagerTest, ExitMakingShowsWhenReadyOtherwiseLoads) {
  ads->WatchAdWithExitMaking();
  ScriptedAdUnit* unit = provider->Newest(AdFormat::Interstitial);
  EXPECT_EQ(unit->ShowCount(), 0);
  unit->FinishLoad();
  ads->WatchAdWithExitMaking();
  EXPECT_EQ(unit->ShowCount(), 1);
}

// Every request reports the current height straight away, so a screen opened later can lay itself
// out: 0 and 0 while loading, 168 once the load is handled, then 168 again. All three requests
// share one unit.
TEST_F(AdsManagerTest, BannerReportsZeroThenItsHeightAndTheCurrentHeightToLaterScreens) {
  provider->bannerHeight = 168;
  ads->RequestBanner();
  EXPECT_EQ(banners, std::vector<float>{0});
  ScriptedAdUnit* banner = provider->Newest(AdFormat::Banner);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->UnitId(), AdsManager::kTestBannerId);
  ads->RequestBanner();  // loading: current height
  EXPECT_EQ(banners, (std::vector<float>{0, 0}));
  std::thread sdk([banner] { banner->FinishLoad(); });
  sdk.join();
  Frames(1);
  EXPECT_EQ(banners, (std::vector<float>{0, 0, 168}));
  EXPECT_EQ(ads->bannerHeight, 168);
  ads->RequestBanner();
  EXPECT_EQ(banners.back(), 168);
  EXPECT_EQ(provider->CreatedCount(), 1);
}

// After the purchase is saved, RefreshBanner drops the shown unit and reports 0 within the call,
// so layouts can take the space back. Later requests still answer with 0 but create no banner.
TEST_F(AdsManagerTest, BannerHeightZeroWithAdvertsRemoved) {
  test::DataTestEnv env;
  auto* xml = GameObject::Create("Data")->AddComponent<XMLManager>();
  ASSERT_TRUE(test::DataTestEnv::Start(*xml));

  ads->RequestBanner();
  provider->Newest(AdFormat::Banner)->FinishLoad();
  Frames(1);
  ASSERT_GT(ads->bannerHeight, 0);

  ASSERT_TRUE(xml->SaveUserHave_RmAD(true));  // the store bought adverts off
  // Leaves only the heights reported after the purchase for the checks below.
  banners.clear();
  ads->RefreshBanner();
  EXPECT_EQ(banners, std::vector<float>{0});
  EXPECT_EQ(ads->bannerHeight, 0);
  EXPECT_EQ(provider->Newest(AdFormat::Banner), nullptr);  // the shown one is gone
  ads->RequestBanner();
  EXPECT_EQ(banners, (std::vector<float>{0, 0}));
  EXPECT_EQ(provider->Newest(AdFormat::Banner), nullptr);
}

// The completion is held until a frame after the provider finishes, then runs once. The plain int
// counter needs no lock because the callback runs in Frames, not on the other thread.
TEST_F(AdsManagerTest, SdkInitialisationCompletesOnTheMainThreadOnALaterFrame) {
  int completions = 0;
  ads->InitializeSdk([&] { ++completions; });
  EXPECT_TRUE(provider->InitializeRequested());
  Frames(3);
  EXPECT_EQ(completions, 0);
  std::thread sdk([this] { provider->CompleteInitialize(); });
  sdk.join();
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  Frames(3);
  EXPECT_EQ(completions, 1);
  // Consent is handed to the provider during the call, with no frame in between.
  ads->SetMediationConsent(true);
  EXPECT_EQ(provider->Consent(), true);
}

}  // namespace
}  // namespace meow
