/*
 * Hands out scripted advert units and holds back the initialisation callback until a test releases
 * it. The provider shares a registry of raw pointers with its units, which add and remove
 * themselves.
 */
#include "services/ScriptedAdProvider.h"

namespace meow {

ScriptedAdProvider::ScriptedAdProvider() : registry_(std::make_shared<ScriptedAdUnit::Registry>()) {}

void ScriptedAdProvider::Initialize(std::function<void()> onComplete) {
  initializeRequested_ = true;
  onInitialized_ = std::move(onComplete);
}

void ScriptedAdProvider::CompleteInitialize() {
  // The callback is taken out and cleared before it runs, so it can call Initialize again without
  // losing the new callback.
  auto callback = std::move(onInitialized_);
  onInitialized_ = nullptr;
  if (callback) callback();
}

std::unique_ptr<AdUnit> ScriptedAdProvider::Create(AdFormat format, const std::string& unitId, AdEvents events) {
  ++createdCount_;
  return std::make_unique<ScriptedAdUnit>(format, unitId, std::move(events), registry_, bannerWidth,
                                          bannerHeight);
}

// The pointers are not owned and are valid only while their units live.
std::vector<ScriptedAdUnit*> ScriptedAdProvider::Units(AdFormat format) const {
  std::vector<ScriptedAdUnit*> out;
  for (ScriptedAdUnit* unit : *registry_) {
    if (unit->Format() == format) out.push_back(unit);
  }
  return out;
}

ScriptedAdUnit* ScriptedAdProvider::Newest(AdFormat format) const {
  auto units = Units(format);
  return units.empty() ? nullptr : units.back();
}

}  // namespace meow
