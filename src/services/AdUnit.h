#pragma once

#include <functional>
#include <string>
#include <vector>

namespace meow {

enum class AdFormat { Rewarded, Interstitial, Banner };

// What a load asks for; test devices only get test adverts.
struct AdRequest {
  std::vector<std::string> testDevices;
};

// Event handlers of one advert. A provider may call them on any thread and
// never from inside the call that caused them; unset handlers are skipped.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> failedToShow;
  std::function<void()> earnedReward;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

// One advert of a provider: a rewarded advert, an interstitial or a banner.
// IsLoaded may be asked from any thread.
class AdUnit {
 public:
  virtual ~AdUnit() = default;
  virtual AdFormat Format() const = 0;
  virtual const std::string& UnitId() const = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Rewarded and interstitial adverts: show full screen if loaded.
  virtual void Show() = 0;
  // Banner size in screen pixels once loaded; 0 before.
  virtual float HeightInPixels() const = 0;
  virtual float WidthInPixels() const = 0;
};

}  // namespace meow
