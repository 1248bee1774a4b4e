#pragma once

#include <memory>

#include "services/AdProvider.h"
#include "services/DesktopAdSettings.h"

namespace meow {

// The advert provider of the desktop build: local adverts drawn by the game
// itself, timed by the settings "ads.*". Collects nothing about the player.
class DesktopAdProvider : public AdProvider {
 public:
  DesktopAdProvider();
  explicit DesktopAdProvider(DesktopAdSettings settings);

  void Initialize(std::function<void()> onComplete) override;
  void SetMediationConsent(bool consent) override { consent_ = consent; }
  std::unique_ptr<AdUnit> Create(AdFormat format, const std::string& unitId, AdEvents events) override;

  bool MediationConsent() const { return consent_; }

 private:
  DesktopAdSettings settings_;
  std::shared_ptr<double> fillCredit_;
  bool consent_ = false;
};

}  // namespace meow
