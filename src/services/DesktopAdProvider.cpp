/*
 * Creates advert units that draw on one shared fill credit, so the fill rate holds across all
 * units of a provider rather than per unit.
 */
#include "services/DesktopAdProvider.h"

#include "services/DesktopAdDriver.h"
#include "services/DesktopAdUnit.h"

namespace meow {

DesktopAdProvider::DesktopAdProvider() : DesktopAdProvider(DesktopAdSettings::FromSettings()) {}

// With a rate of 0.25 the credit starts at 0.75, so the first load brings it to 1 and fills.
DesktopAdProvider::DesktopAdProvider(DesktopAdSettings settings)
    // The first load fills unless the rate is 0, which never fills.
    : settings_(settings),
      fillCredit_(std::make_shared<double>(settings.fillRate > 0 ? 1.0 - settings.fillRate : 0.0)) {}

void DesktopAdProvider::Initialize(std::function<void()> onComplete) {
  DesktopAdDriver::Schedule(settings_.initSeconds, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

std::unique_ptr<AdUnit> DesktopAdProvider::Create(AdFormat format, const std::string& unitId, AdEvents events) {
  return std::make_unique<DesktopAdUnit>(format, unitId, std::move(events), settings_, fillCredit_);
}

}  // namespace meow
