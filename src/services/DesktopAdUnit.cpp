/*
 * Simulates the life of one advert with delayed callbacks over a shared core. Load reserves or
 * misses a fill and schedules the result; Show uses up a loaded advert and schedules the card. The
 * callbacks hold the core rather than the unit, so they can outlive it and check alive before
 * acting.
 */
#include "services/DesktopAdUnit.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "services/DesktopAdBanner.h"
#include "services/DesktopAdCard.h"
#include "services/DesktopAdDriver.h"

namespace meow {

DesktopAdUnit::DesktopAdUnit(AdFormat format, std::string unitId, AdEvents events, DesktopAdSettings settings,
                             std::shared_ptr<double> fillCredit)
    : core_(std::make_shared<DesktopAdCore>()), fillCredit_(std::move(fillCredit)) {
  core_->format = format;
  core_->unitId = std::move(unitId);
  core_->events = std::move(events);
  core_->settings = settings;
}

DesktopAdUnit::~DesktopAdUnit() {
  core_->alive = false;
  if (Engine::Exists() && core_->banner) GameObject::Destroy(core_->banner.Get());
}

// Adds the rate to the shared credit and pays 1 for a fill. At rate 0.4 the credit starts at 0.6,
// so of the first six loads 1, 4 and 6 fill.
bool DesktopAdUnit::TakeFill() {
  *fillCredit_ += core_->settings.fillRate;
  // The small tolerance lets a sum such as ten times 0.1, which lands just under 1, still count as
  // 1.
  if (*fillCredit_ + 1e-9 < 1.0) return false;
  *fillCredit_ -= 1.0;
  return true;
}

void DesktopAdUnit::Load(const AdRequest&) {
  if (core_->loading || core_->loaded) return;
  core_->loading = true;
  const bool fill = TakeFill();
  std::shared_ptr<DesktopAdCore> core = core_;
  DesktopAdDriver::Schedule(core->settings.loadSeconds, [core, fill] {
    if (!core->alive) return;
    core->loading = false;
    if (!fill) {
      if (core->events.failedToLoad) core->events.failedToLoad("No fill");
      return;
    }
    core->loaded = true;
    if (core->format == AdFormat::Banner) core->banner = DesktopAdBanner::Create(*core);
    if (core->events.loaded) core->events.loaded();
  });
}

void DesktopAdUnit::Show() {
  if (core_->format == AdFormat::Banner || !core_->loaded) return;
  // Cleared at once, so a second Show does nothing until another Load succeeds.
  core_->loaded = false;
  std::shared_ptr<DesktopAdCore> core = core_;
  DesktopAdDriver::Schedule(0, [core] {
    if (!core->alive) return;
    DesktopAdCard::Open(core);
    if (core->events.opening) core->events.opening();
  });
}

float DesktopAdUnit::HeightInPixels() const {
  if (core_->format != AdFormat::Banner || !core_->loaded) return 0;
  return DesktopAdBanner::Height(core_->settings, WidthInPixels());
}

float DesktopAdUnit::WidthInPixels() const {
  if (core_->format != AdFormat::Banner || !core_->loaded) return 0;
  return Engine::Exists() ? Input::ScreenSize().x : 0;
}

}  // namespace meow
