/*
 * Builds the advert settings from text values, keeping the struct's default wherever a value is
 * missing or unreadable and limiting the rest to a fixed range.
 */
#include "services/DesktopAdSettings.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"

namespace meow {
namespace {

double Read(const char* key, double fallback, double low, double high) {
  const std::string text = Settings::Get(key);
  if (text.empty()) return fallback;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "5s" parses as 5 but stops early, so it is logged and the
  // fallback is used.
  if (error != std::errc() || end != text.data() + text.size()) {
    Log::Warning(std::string("Setting ") + key + " is not a number: " + text);
    return fallback;
  }
  // An out-of-range number is moved to the nearest bound, so a fill rate of 1.5 becomes 1.
  return std::clamp(value, low, high);
}

}  // namespace

DesktopAdSettings DesktopAdSettings::FromSettings() {
  DesktopAdSettings s;
  s.initSeconds = Read("ads.initSeconds", s.initSeconds, 0, 600);
  s.loadSeconds = Read("ads.loadSeconds", s.loadSeconds, 0, 600);
  s.fillRate = Read("ads.fillRate", s.fillRate, 0, 1);
  s.rewardSeconds = Read("ads.rewardSeconds", s.rewardSeconds, 0, 600);
  s.interstitialSeconds = Read("ads.interstitialSeconds", s.interstitialSeconds, 0, 600);
  s.bannerHeightDp = Read("ads.bannerHeightDp", s.bannerHeightDp, 0, 400);
  return s;
}

}  // namespace meow
