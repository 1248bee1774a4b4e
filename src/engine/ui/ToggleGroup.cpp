/*
 * Keeps a list of toggles and lets one of them be on at a time. Toggles register themselves and
 * report being switched on; the group then switches the rest off through Toggle::Set, lifting
 * `allowSwitchOff` around calls that Set would otherwise refuse.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace meow {

void ToggleGroup::Start() {
  if (allowSwitchOff || AnyTogglesOn()) return;
  // Inactive or disabled toggles are skipped, so the group can start with none on.
  for (const Ref<Toggle>& t : toggles_) {
    if (t && t->IsActiveAndEnabled()) {
      t->SetIsOn(true);
      return;
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_) {
    if (t && t->IsOn()) out.push_back(t.Get());
  }
  return out;
}

bool ToggleGroup::AnyOtherOn(const Toggle* toggle) const {
  for (const Ref<Toggle>& t : toggles_) {
    if (t && t.Get() != toggle && t->IsOn()) return true;
  }
  return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) t->Set(false, notify);
  allowSwitchOff = old;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  // Toggles register again each time they are enabled, so dead references are dropped here and
  // duplicates are refused.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Works on a copy because listeners run inside Set() and may register or unregister toggles,
  // which would invalidate the iteration.
  auto list = toggles_;
  for (const Ref<Toggle>& t : list) {
    if (t && t.Get() != toggle && t->IsOn()) {
      bool old = allowSwitchOff;
      allowSwitchOff = true;  // the newcomer is on, so others may go off
      t->Set(false, notify);
      allowSwitchOff = old;
    }
  }
}

}  // namespace meow
