#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace meow {

// A horizontal value slider from `minValue` to `maxValue`. Pressing or
// dragging over its rectangle sets the value under the pointer. `fillRect`
// stretches from the left edge to the value; `handleRect` sits at the value.
// `onValueChanged` is raised on every change of value.
class Slider : public Selectable, public DragHandler {
 public:
  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  float minValue = 0;
  float maxValue = 1;

  float Value() const { return value_; }
  void SetValue(float value);
  // Changes the value without raising onValueChanged.
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;

  void OnPress(PointerEvent& e) override;
  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;

 protected:
  void Start() override { ShowValue(); }

 private:
  void Set(float value, bool notify);
  void SetFromPointer(Vec2 screenPoint);
  void ShowValue();
  float value_ = 0;
};

}  // namespace meow
