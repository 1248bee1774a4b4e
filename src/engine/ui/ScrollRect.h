#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/RectTransform.h"

namespace meow {

// Scrolls `content` inside `viewport` (its own rect when unset) by dragging,
// on the enabled axes. Clamped: the content never leaves the viewport edges
// (content smaller than the viewport stays at its top / left). With
// `inertia` the content keeps the release velocity, slowed by
// `decelerationRate` per second. normalizedPosition: 0 = left / bottom,
// 1 = right / top.
class ScrollRect : public Behaviour, public DragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Event<Vec2> onValueChanged;

  Vec2 NormalizedPosition();
  void SetNormalizedPosition(Vec2 position);
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float h);
  // Moves the content, clamped to its ends, so `target` (inside it) lies
  // wholly in the view: the least move, or centred when `centre`. False
  // when `target` is not in the content.
  bool ScrollIntoView(RectTransform& target, bool centre = false);
  // True when `target` lies wholly inside the view.
  bool Shows(RectTransform& target);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // Content and view bounds in the view's local space.
  void Bounds(Rect& contentBounds, Rect& viewBounds);
  // The bounds of a rect transform in the view's local space.
  Rect InView(RectTransform& rect);
  // Moves the content by a view-space offset.
  void MoveContent(Vec2 viewDelta);
  // The offset that brings the content back inside (zero when inside).
  Vec2 ClampOffset();
  bool dragging_ = false;
  Vec2 velocity_;  // view units per second
  Vec2 lastDragDelta_;
};

}  // namespace meow
