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
  // A local advert shares nothing with partners: the consent changes nothing.
  void SetMediationConsent(bool) override {}
  std::unique_ptr<AdUnit> Create(AdFormat format, const std::string& unitId, AdEvents events) override;

 private:
  DesktopAdSettings settings_;
  std::shared_ptr<double> fillCredit_;
};

}  // namespace meow
