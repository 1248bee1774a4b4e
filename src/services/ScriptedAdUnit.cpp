/*
 * Stands in for a real advert: Load and Show only record the call, and the test raises the events
 * through the other methods. Those methods check no state, so a test can raise events in any
 * order, even without a Load.
 */
#include "services/ScriptedAdUnit.h"

#include <algorithm>

namespace meow {

ScriptedAdUnit::ScriptedAdUnit(AdFormat format, std::string unitId, AdEvents events,
                               std::shared_ptr<Registry> registry, float bannerWidth, float bannerHeight)
    : format_(format),
      unitId_(std::move(unitId)),
      events_(std::move(events)),
      registry_(std::move(registry)),
      bannerWidth_(bannerWidth),
      bannerHeight_(bannerHeight) {
  registry_->push_back(this);
}

// Leaving the registry here keeps dangling pointers out of it. The shared ownership lets a unit
// outlive its provider.
ScriptedAdUnit::~ScriptedAdUnit() { std::erase(*registry_, this); }

void ScriptedAdUnit::Load(const AdRequest& request) {
  ++loadCount_;
  lastRequest_ = request;
}

void ScriptedAdUnit::Show() {
  ++showCount_;
  loaded_ = false;  // a shown advert is used up
}

void ScriptedAdUnit::FinishLoad() {
  // Set before the event, so a handler already sees IsLoaded as true and the banner's real size
  // instead of 0.
  loaded_ = true;
  if (events_.loaded) events_.loaded();
}

void ScriptedAdUnit::FailLoad(const std::string& message) {
  loaded_ = false;
  if (events_.failedToLoad) events_.failedToLoad(message);
}

void ScriptedAdUnit::Open() {
  if (events_.opening) events_.opening();
}

void ScriptedAdUnit::FailShow() {
  if (events_.failedToShow) events_.failedToShow();
}

void ScriptedAdUnit::EarnReward() {
  if (events_.earnedReward) events_.earnedReward();
}

void ScriptedAdUnit::Close() {
  if (events_.closed) events_.closed();
}

void ScriptedAdUnit::LeaveApplication() {
  if (events_.leavingApplication) events_.leavingApplication();
}

}  // namespace meow
