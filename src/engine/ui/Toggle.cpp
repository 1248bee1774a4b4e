/*
 * Holds an on/off state and keeps the check mark, the listeners and an optional group in step with
 * it. Clicks and both setters end in Set(), which may refuse a change for the group's sake.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace meow {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  if (group) {
    group->RegisterToggle(this);
    // A toggle that joins while on switches the group's other toggles off, raising their events.
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::OnClick(PointerEvent&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group_.Get();
  // The last toggle on in a group that needs one stays on.
  if (!on && isOn_ && g && !g->allowSwitchOff && !g->AnyOtherOn(this)) return;
  if (on == isOn_) return;
  // The state is stored before anyone is told, so listeners and the group already see the new
  // value. The others' off events come before this toggle's own on event.
  isOn_ = on;
  ShowGraphic();
  if (on && g) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* mark = graphic.Get()) mark->tint.a = isOn_ ? 1.0f : 0.0f;
}

}  // namespace meow
