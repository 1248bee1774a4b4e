#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace meow {

class ToggleGroup;

// An on/off switch. A click flips `isOn` (a toggle of a group that does not
// allow switching off stays on). `graphic` (the check mark) is shown while on
// through its tint alpha. `onValueChanged` is raised on every change.
class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  // Changes the state without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* Group() const;
  void SetGroup(ToggleGroup* group);

  void OnClick(PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void Start() override { ShowGraphic(); }
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace meow
