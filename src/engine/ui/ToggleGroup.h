#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace meow {

class Toggle;

// At most one of its toggles is on. Without `allowSwitchOff` exactly one
// stays on once any is: clicking the one that is on keeps it on, and when
// the group starts with none on, the first registered toggle is turned on.
class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns every other toggle off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyOtherOn(const Toggle* toggle) const;

 protected:
  void Start() override;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace meow
