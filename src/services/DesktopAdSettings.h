#pragma once

namespace meow {

// Behaviour of the desktop advert provider, from the settings "ads.*".
struct DesktopAdSettings {
  double initSeconds = 0.5;          // ads.initSeconds
  double loadSeconds = 1.0;          // ads.loadSeconds
  double fillRate = 1.0;             // ads.fillRate, share of loads that get an advert
  double rewardSeconds = 5.0;        // ads.rewardSeconds, countdown of a rewarded advert
  double interstitialSeconds = 3.0;  // ads.interstitialSeconds
  double bannerHeightDp = 50.0;      // ads.bannerHeightDp, at 360 dp screen width

  static DesktopAdSettings FromSettings();
};

}  // namespace meow
