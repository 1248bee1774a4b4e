/*
 * Maps pointer positions and assigned values to one clamped value, then shows it by moving
 * anchors. Both setters and the pointer handlers end in Set, which refreshes the visuals before
 * raising the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvent.h"

namespace meow {

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
  if (maxValue <= minValue) return 0;
  return (value_ - minValue) / (maxValue - minValue);
}

void Slider::OnPress(PointerEvent& e) {
  Selectable::OnPress(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Set(float value, bool notify) {
  // Raises the upper bound to at least minValue, because std::clamp requires ordered bounds; a
  // range of 5 to 3 always yields 5.
  const float clamped = std::clamp(value, minValue, std::max(minValue, maxValue));
  if (clamped == value_) {
    // An unchanged value raises no event but still refreshes the rects, since the range may have
    // changed.
    ShowValue();
    return;
  }
  value_ = clamped;
  ShowValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetFromPointer(Vec2 screenPoint) {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const Rect area = rect->WorldRect();
  if (area.width <= 0) return;
  // With the area starting at 100 and 200 wide, a pointer at 150 gives 0.25, or 2.5 in a range of
  // 0 to 10.
  const float t = std::clamp((screenPoint.x - area.x) / area.width, 0.0f, 1.0f);
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::ShowValue() {
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = {0, fill->anchorMin.y};
    fill->anchorMax = {t, fill->anchorMax.y};
  }
  if (RectTransform* handle = handleRect.Get()) {
    // Equal x anchors keep the handle's width at its sizeDelta while it travels.
    handle->anchorMin = {t, handle->anchorMin.y};
    handle->anchorMax = {t, handle->anchorMax.y};
  }
}

}  // namespace meow
