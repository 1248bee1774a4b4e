#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/AdUnit.h"

namespace meow {

// The advert SDK as the game sees it. Destroying a unit removes it (and a
// shown banner) and stops its events.
class AdProvider {
 public:
  virtual ~AdProvider() = default;
  // Starts the SDK; `onComplete` comes later, possibly on another thread.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // Data-protection consent for the mediated network.
  virtual void SetMediationConsent(bool consent) = 0;
  // Banners are adaptive, full screen width, at the top of the screen.
  virtual std::unique_ptr<AdUnit> Create(AdFormat format, const std::string& unitId, AdEvents events) = 0;
};

}  // namespace meow
