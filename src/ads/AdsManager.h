#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdsCallbackState.h"
#include "ads/AdsFlags.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "services/AdProvider.h"

namespace meow {

// Owner of every advert: the top banner, the app-start and exit-making
// interstitials and the three rewarded slots. SDK events only write flags;
// rewards and everything that touches the screen run here on the main thread.
class AdsManager : public Behaviour {
 public:
  using Callback = std::function<void(AdsCallbackState)>;

  static constexpr std::string_view kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
  static constexpr std::string_view kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr std::string_view kTestBannerId = "ca-app-pub-3940256099942544/6300978111";

  static AdsManager* Instance;
  // Banner heights in screen pixels; starts with one listener that does nothing.
  static Event<float> OnLoadedBanner;

  // The advert SDK used by managers created from now on (default: the desktop one).
  static void SetProvider(std::shared_ptr<AdProvider> provider);
  static std::shared_ptr<AdProvider> Provider();

  bool isTest = true;
  float bannerHeight = 0;
  std::unique_ptr<AdUnit> bannerView;
  std::unique_ptr<AdUnit> getItemAd;
  std::unique_ptr<AdUnit> attendDoubleAd;
  std::unique_ptr<AdUnit> rouletteAd;
  std::unique_ptr<AdUnit> appStartAd;
  std::unique_ptr<AdUnit> exitMakingAd;
  std::string androidBannerId;
  std::string androidGetItemId;
  std::string androidAttendDoubleId;
  std::string androidRouletteId;
  std::string androidAppStartId;
  std::string androidExitMakingId;
  std::string testDeviceId;
  Callback callback;

  const AdsFlags& Flags() const { return *flags_; }

  // Start-up: initialises the SDK; `onComplete` runs on the main thread on a
  // frame after the SDK reported completion.
  void InitializeSdk(std::function<void()> onComplete);
  void SetMediationConsent(bool consent);

  void InitAds();
  void RequestBanner();
  void RefreshBanner();
  void WatchVideoWithGetItem(Callback onResult);
  void WatchVideoWithAttendDouble(Callback onResult);
  void WatchVideoWithRoulette(Callback onResult);
  void WatchAdWithAppStart();
  void WatchAdWithExitMaking();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Slot { GetItem, AttendDouble, Roulette, AppStart, ExitMaking };

  void LoadSlot(Slot slot);
  std::unique_ptr<AdUnit>& Handle(Slot slot);
  std::atomic<bool>& Loading(Slot slot);
  std::atomic<bool>& Reload(Slot slot);
  std::string UnitId(Slot slot) const;
  AdEvents SlotEvents(Slot slot);
  AdEvents BannerEvents();
  AdRequest BuildRequest() const;
  void RunHandedOverWork();
  void DeliverReward();

  std::shared_ptr<AdsFlags> flags_ = std::make_shared<AdsFlags>();
  std::shared_ptr<AdProvider> provider_;
  std::function<void()> onSdkInitialized_;
  std::array<std::atomic<bool>*, 3> CompleteFlags() const;

  // Frame in which the main thread last set each complete flag; a reward is
  // handed out on a later frame than that.
  std::array<uint64_t, 3> completeFrame_{};
  bool owner_ = false;
};

}  // namespace meow
