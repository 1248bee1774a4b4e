#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "services/AdUnit.h"
#include "services/DesktopAdSettings.h"

namespace meow {

// Shared between a desktop advert and the events scheduled for it, so that
// events of a destroyed advert are dropped.
struct DesktopAdCore {
  AdFormat format;
  std::string unitId;
  AdEvents events;
  DesktopAdSettings settings;
  std::atomic<bool> loaded{false};
  std::atomic<bool> alive{true};
  bool loading = false;
  Ref<GameObject> banner;
};

// A local advert: loads take a set time and succeed at the fill rate;
// showing opens a full-screen card; a loaded banner is a strip at the top.
class DesktopAdUnit : public AdUnit {
 public:
  DesktopAdUnit(AdFormat format, std::string unitId, AdEvents events, DesktopAdSettings settings,
                std::shared_ptr<double> fillCredit);
  ~DesktopAdUnit() override;

  AdFormat Format() const override { return core_->format; }
  const std::string& UnitId() const override { return core_->unitId; }
  void Load(const AdRequest& request) override;
  bool IsLoaded() const override { return core_->loaded; }
  void Show() override;
  float HeightInPixels() const override;
  float WidthInPixels() const override;

 private:
  bool TakeFill();

  std::shared_ptr<DesktopAdCore> core_;
  std::shared_ptr<double> fillCredit_;
};

}  // namespace meow
