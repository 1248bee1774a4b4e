#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/AdProvider.h"
#include "services/ScriptedAdUnit.h"

namespace meow {

// Deterministic advert provider for tests: nothing happens until the test
// calls the scripting methods here or on the units.
class ScriptedAdProvider : public AdProvider {
 public:
  ScriptedAdProvider();

  void Initialize(std::function<void()> onComplete) override;
  void SetMediationConsent(bool consent) override { consent_ = consent; }
  std::unique_ptr<AdUnit> Create(AdFormat format, const std::string& unitId, AdEvents events) override;

  bool InitializeRequested() const { return initializeRequested_; }
  // Raises the pending initialisation callback (once).
  void CompleteInitialize();
  std::optional<bool> Consent() const { return consent_; }

  // Live units of a format in creation order; the newest is the current one.
  std::vector<ScriptedAdUnit*> Units(AdFormat format) const;
  ScriptedAdUnit* Newest(AdFormat format) const;
  int CreatedCount() const { return createdCount_; }

  float bannerWidth = 1080;
  float bannerHeight = 150;

 private:
  std::shared_ptr<ScriptedAdUnit::Registry> registry_;
  std::function<void()> onInitialized_;
  bool initializeRequested_ = false;
  std::optional<bool> consent_;
  int createdCount_ = 0;
};

}  // namespace meow
