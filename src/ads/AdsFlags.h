#pragma once

#include <atomic>

namespace meow {

// The advert state that SDK event handlers write, possibly on the SDK's own
// threads. Shared with the handlers so a late event never touches a
// destroyed manager. The last group hands work over to the main thread.
struct AdsFlags {
  std::atomic<bool> isLoadingBanner{false};
  std::atomic<bool> isLoadedBanner{false};

  std::atomic<bool> isLoadingGetItemAd{false};
  std::atomic<bool> isLoadingAttendDoubleAd{false};
  std::atomic<bool> isLoadingRouletteAd{false};
  std::atomic<bool> isLoadingAppStartAd{false};
  std::atomic<bool> isLoadingExitMakingAd{false};

  std::atomic<bool> isCompleteGetItemAd{false};
  std::atomic<bool> isCompleteAttendDoubleAd{false};
  std::atomic<bool> isCompleteRouletteAd{false};

  std::atomic<bool> isOnceAppStartAd{false};

  std::atomic<bool> sdkInitialized{false};
  std::atomic<bool> bannerLoaded{false};
  std::atomic<bool> appStartLoaded{false};
  std::atomic<bool> reloadGetItemAd{false};
  std::atomic<bool> reloadAttendDoubleAd{false};
  std::atomic<bool> reloadRouletteAd{false};
  std::atomic<bool> reloadAppStartAd{false};
  std::atomic<bool> reloadExitMakingAd{false};
};

}  // namespace meow
