/*
 * Keeps one unit per advert slot and moves each through load, show and reload. SDK handlers write
 * only the atomics in the shared AdsFlags. Update reads them on the main thread, first running
 * handed-over work such as reloading closed slots, then paying out at most one reward. Watch calls
 * show a loaded unit or start loading one. The rewarded slots share a single callback field, so a
 * new request replaces one still waiting. Awake must have run first, because it fetches the
 * provider that every load uses.
 */
#include "ads/AdsManager.h"

#include <cctype>

#include "data/XMLManager.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "services/DesktopAdProvider.h"

namespace meow {
namespace {

// A static inside the function is built on first use, so the slot is ready whichever source file's
// static initialisers run first.
std::shared_ptr<AdProvider>& ProviderSlot() {
  static std::shared_ptr<AdProvider> provider;
  return provider;
}

Event<float> MakeBannerEvent() {
  Event<float> event;
  event.AddListener([](float) {});
  return event;
}

// Only the word false, in any letter case, gives true: "FALSE" does, while "0" or "no" does not.
// The cast to unsigned char is needed because tolower is undefined for negative char values.
bool SettingIsFalse(std::string_view key) {
  std::string value = Settings::Get(key, "True");
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return value == "false";
}

// An empty value counts as unset. With ads.getItemUnitId empty, the slot takes ads.rewardedUnitId,
// so several rewarded slots can end up sharing one unit id.
std::string SettingOr(std::string_view key, std::string_view fallbackKey) {
  std::string value = Settings::Get(key);
  return value.empty() ? Settings::Get(fallbackKey) : value;
}

}  // namespace

AdsManager* AdsManager::Instance = nullptr;
Event<float> AdsManager::OnLoadedBanner = MakeBannerEvent();

void AdsManager::SetProvider(std::shared_ptr<AdProvider> provider) { ProviderSlot() = std::move(provider); }

// The desktop provider is made only if none was set by the first call. Managers copy the pointer
// in Awake, so a later SetProvider does not reach one that is already awake.
std::shared_ptr<AdProvider> AdsManager::Provider() {
  if (!ProviderSlot()) ProviderSlot() = std::make_shared<DesktopAdProvider>();
  return ProviderSlot();
}

// A manager that loses the claim returns with owner_ false and provider_ null, which makes its
// Update and OnDestroy do nothing.
void AdsManager::Awake() {
  if (!ClaimSingleInstance(*this, Instance)) return;
  Instance = this;
  owner_ = true;
  provider_ = Provider();
  isTest = !SettingIsFalse("ads.testMode");
  testDeviceId = Settings::Get("ads.testDeviceId");
  androidBannerId = Settings::Get("ads.bannerUnitId");
  androidGetItemId = SettingOr("ads.getItemUnitId", "ads.rewardedUnitId");
  androidAttendDoubleId = SettingOr("ads.attendDoubleUnitId", "ads.rewardedUnitId");
  androidRouletteId = SettingOr("ads.rouletteUnitId", "ads.rewardedUnitId");
  androidAppStartId = SettingOr("ads.appStartUnitId", "ads.interstitialUnitId");
  androidExitMakingId = SettingOr("ads.exitMakingUnitId", "ads.interstitialUnitId");
}

// The check keeps a losing duplicate from clearing the pointer to the manager that is still in
// use.
void AdsManager::OnDestroy() {
  if (owner_ && Instance == this) Instance = nullptr;
}

// The callback is stored before Initialize, so it is in place even if the SDK completes at once.
// The handler captures the flags and not this; RunHandedOverWork later makes the call on the main
// thread.
void AdsManager::InitializeSdk(std::function<void()> onComplete) {
  onSdkInitialized_ = std::move(onComplete);
  std::shared_ptr<AdsFlags> flags = flags_;
  provider_->Initialize([flags] { flags->sdkInitialized = true; });
}

void AdsManager::SetMediationConsent(bool consent) { provider_->SetMediationConsent(consent); }

// Only these two slots are loaded ahead; the others start loading on their first watch call.
void AdsManager::InitAds() {
  LoadSlot(Slot::GetItem);
  LoadSlot(Slot::ExitMaking);
}

// Returns the owning pointer by reference so that LoadSlot can replace the unit in place.
std::unique_ptr<AdUnit>& AdsManager::Handle(Slot slot) {
  switch (slot) {
    case Slot::GetItem: return getItemAd;
    case Slot::AttendDouble: return attendDoubleAd;
    case Slot::Roulette: return rouletteAd;
    case Slot::AppStart: return appStartAd;
    case Slot::ExitMaking: break;
  }
  return exitMakingAd;
}

std::atomic<bool>& AdsManager::Loading(Slot slot) {
  switch (slot) {
    case Slot::GetItem: return flags_->isLoadingGetItemAd;
    case Slot::AttendDouble: return flags_->isLoadingAttendDoubleAd;
    case Slot::Roulette: return flags_->isLoadingRouletteAd;
    case Slot::AppStart: return flags_->isLoadingAppStartAd;
    case Slot::ExitMaking: break;
  }
  return flags_->isLoadingExitMakingAd;
}

std::atomic<bool>& AdsManager::Reload(Slot slot) {
  switch (slot) {
    case Slot::GetItem: return flags_->reloadGetItemAd;
    case Slot::AttendDouble: return flags_->reloadAttendDoubleAd;
    case Slot::Roulette: return flags_->reloadRouletteAd;
    case Slot::AppStart: return flags_->reloadAppStartAd;
    case Slot::ExitMaking: break;
  }
  return flags_->reloadExitMakingAd;
}

// In test mode the id depends on the format alone and the configured ids are ignored.
std::string AdsManager::UnitId(Slot slot) const {
  const bool interstitial = slot == Slot::AppStart || slot == Slot::ExitMaking;
  if (isTest) return std::string(interstitial ? kTestInterstitialId : kTestRewardedId);
  switch (slot) {
    case Slot::GetItem: return androidGetItemId;
    case Slot::AttendDouble: return androidAttendDoubleId;
    case Slot::Roulette: return androidRouletteId;
    case Slot::AppStart: return androidAppStartId;
    case Slot::ExitMaking: break;
  }
  return androidExitMakingId;
}

AdRequest AdsManager::BuildRequest() const {
  AdRequest request;
  if (isTest && !testDeviceId.empty()) request.testDevices.push_back(testDeviceId);
  return request;
}

AdEvents AdsManager::SlotEvents(Slot slot) {
  // Handlers may run on an SDK thread: they only write the shared flags.
  std::shared_ptr<AdsFlags> flags = flags_;
  // These point inside the AdsFlags object. Each handler also captures the shared pointer, which
  // keeps the target alive after the manager is gone.
  std::atomic<bool>* loading = &Loading(slot);
  std::atomic<bool>* reload = &Reload(slot);
  AdEvents events;
  events.failedToLoad = [flags, loading](const std::string&) { *loading = false; };
  // Closing only asks for a reload; the next RunHandedOverWork does the loading on the main
  // thread.
  events.closed = [flags, reload] { *reload = true; };
  switch (slot) {
    case Slot::GetItem:
    case Slot::AttendDouble:
    case Slot::Roulette: {
      std::atomic<bool>* complete = slot == Slot::GetItem        ? &flags->isCompleteGetItemAd
                                    : slot == Slot::AttendDouble ? &flags->isCompleteAttendDoubleAd
                                                                 : &flags->isCompleteRouletteAd;
      events.loaded = [flags, loading] { *loading = false; };
      events.earnedReward = [flags, complete] { *complete = true; };
      break;
    }
    case Slot::AppStart:
      // Unlike the other slots, a finished load here also asks to be shown, through
      // appStartLoaded. Opening the advert then sets isOnceAppStartAd, so the copy loaded after
      // closing is not shown: WatchAdWithAppStart returns early.
      events.loaded = [flags] {
        flags->isLoadingAppStartAd = false;
        flags->appStartLoaded = true;
      };
      events.opening = [flags] { flags->isOnceAppStartAd = true; };
      break;
    case Slot::ExitMaking:
      events.loaded = [flags, loading] { *loading = false; };
      break;
  }
  return events;
}

void AdsManager::LoadSlot(Slot slot) {
  std::unique_ptr<AdUnit>& handle = Handle(slot);
  std::atomic<bool>& loading = Loading(slot);
  // Does nothing while a unit is ready or on its way, so repeated requests cannot drop a load in
  // progress.
  if ((handle && handle->IsLoaded()) || loading) return;
  // Must be set before Load, since a handler may fire during that call and clear it. Set
  // afterwards, it would stay true and block later loads of this slot.
  loading = true;
  handle = provider_->Create(slot == Slot::AppStart || slot == Slot::ExitMaking ? AdFormat::Interstitial
                                                                                 : AdFormat::Rewarded,
                             UnitId(slot), SlotEvents(slot));
  handle->Load(BuildRequest());
}

// If no unit is ready, the caller hears Loading at once and its callback is not kept. The advert
// is not shown when the load ends; the caller has to ask again.
void AdsManager::WatchVideoWithGetItem(Callback onResult) {
  if (getItemAd && getItemAd->IsLoaded()) {
    callback = std::move(onResult);
    getItemAd->Show();
    return;
  }
  if (onResult) onResult(AdsCallbackState::Loading);
  LoadSlot(Slot::GetItem);
}

void AdsManager::WatchVideoWithAttendDouble(Callback onResult) {
  // The doubled attendance reward is paid for by a watched advert.
  if (attendDoubleAd && attendDoubleAd->IsLoaded()) {
    callback = std::move(onResult);
    attendDoubleAd->Show();
    return;
  }
  if (onResult) onResult(AdsCallbackState::Loading);
  LoadSlot(Slot::AttendDouble);
}

// Shows no unit: it sets the complete flag itself and leaves the payout to DeliverReward. Index 2
// is the roulette's place in CompleteFlags. Called on frame 10, it stores 10, so the reward comes
// on frame 11 at the earliest.
void AdsManager::WatchVideoWithRoulette(Callback onResult) {
  flags_->isCompleteRouletteAd = true;
  completeFrame_[2] = Time::FrameCount();
  callback = std::move(onResult);
}

void AdsManager::WatchAdWithAppStart() {
  if (flags_->isOnceAppStartAd) return;
  if (appStartAd && appStartAd->IsLoaded()) {
    appStartAd->Show();
  } else {
    LoadSlot(Slot::AppStart);
  }
}

// If nothing is loaded, this call only starts a load, and the advert can appear at a later call.
void AdsManager::WatchAdWithExitMaking() {
  if (exitMakingAd && exitMakingAd->IsLoaded()) {
    exitMakingAd->Show();
  } else {
    LoadSlot(Slot::ExitMaking);
  }
}

AdEvents AdsManager::BannerEvents() {
  std::shared_ptr<AdsFlags> flags = flags_;
  AdEvents events;
  events.loaded = [flags] {
    flags->isLoadingBanner = false;
    // isLoadedBanner lasts until RefreshBanner clears it, while bannerLoaded is a one-time signal
    // that RunHandedOverWork consumes.
    flags->isLoadedBanner = true;
    flags->bannerLoaded = true;
  };
  events.failedToLoad = [flags](const std::string&) { flags->isLoadingBanner = false; };
  return events;
}

void AdsManager::RequestBanner() {
  if (flags_->isLoadedBanner || flags_->isLoadingBanner) {
    // Repeats the last known height for the caller's sake, which is 0 while the first load is
    // still running.
    OnLoadedBanner.Invoke(bannerHeight);
    return;
  }
  flags_->isLoadingBanner = true;
  // Drops a signal left by the previous banner, which would otherwise be taken for the new one.
  flags_->bannerLoaded = false;
  bannerView.reset();
  bannerHeight = 0;
  // Tells listeners the old banner is gone before the check below, so they get height 0 even when
  // no new one is requested.
  OnLoadedBanner.Invoke(0);
  if (XMLManager::Instance() && XMLManager::Instance()->LoadUserHave_RmAD()) {
    // Cleared so that a later request runs this check again instead of stopping at the loading
    // test.
    flags_->isLoadingBanner = false;
    return;
  }
  bannerView = provider_->Create(AdFormat::Banner, isTest ? std::string(kTestBannerId) : androidBannerId,
                                 BannerEvents());
  bannerView->Load(BuildRequest());
}

// During a load this starts no second one, because isLoadingBanner is still set and RequestBanner
// only repeats the height.
void AdsManager::RefreshBanner() {
  flags_->isLoadedBanner = false;
  RequestBanner();
}

void AdsManager::RunHandedOverWork() {
  // The callback is tested first, so completion reported with none waiting leaves the flag set.
  // Here and below, exchange reads and clears in one step, so an event from another thread is not
  // lost between the two.
  if (onSdkInitialized_ && flags_->sdkInitialized.exchange(false)) {
    // Moved out before the call so that the callback may itself register a new one.
    auto done = std::move(onSdkInitialized_);
    onSdkInitialized_ = nullptr;
    done();
  }
  if (flags_->bannerLoaded.exchange(false) && bannerView) {
    bannerHeight = bannerView->HeightInPixels();
    OnLoadedBanner.Invoke(bannerHeight);
  }
  for (Slot slot : {Slot::GetItem, Slot::AttendDouble, Slot::Roulette, Slot::AppStart, Slot::ExitMaking}) {
    if (Reload(slot).exchange(false)) LoadSlot(slot);
  }
  if (flags_->appStartLoaded.exchange(false)) WatchAdWithAppStart();
}

// The order must match the indexes of completeFrame_.
std::array<std::atomic<bool>*, 3> AdsManager::CompleteFlags() const {
  return {&flags_->isCompleteGetItemAd, &flags_->isCompleteAttendDoubleAd, &flags_->isCompleteRouletteAd};
}

void AdsManager::DeliverReward() {
  const std::array<std::atomic<bool>*, 3> complete = CompleteFlags();
  const uint64_t frame = Time::FrameCount();
  for (size_t i = 0; i < complete.size(); ++i) {
    // The frame test comes first, so a flag that is too early stays set for a later frame. Entries
    // 0 and 1 are not written here and stay 0, which lets those rewards through from frame 1.
    if (completeFrame_[i] >= frame || !complete[i]->exchange(false)) continue;
    // The field is emptied before the call, so a callback that starts another watch keeps its new
    // callback.
    Callback done = std::move(callback);
    callback = nullptr;
    if (done) done(AdsCallbackState::Success);
    // One reward per frame; other complete flags wait for the next Update.
    return;
  }
}

void AdsManager::Update() {
  if (!owner_) return;
  RunHandedOverWork();
  DeliverReward();
}

}  // namespace meow
