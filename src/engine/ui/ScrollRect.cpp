/*
 * Moves the content by offsets measured in the view's local space, so content and view can be
 * compared whatever their parents and scales. Dragging, inertia and revealing a target share one
 * pattern: move, ask ClampOffset for the correction, move again. OnDrag records the velocity, and
 * LateUpdate decays it once the drag has ended. These paths raise onValueChanged, whereas setting
 * the normalized position does not.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace meow {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(GetTransform());
}

void ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  viewBounds = view ? view->GetRect() : Rect{};
  contentBounds = view && c ? InView(*c) : Rect{};
}

Rect ScrollRect::InView(RectTransform& rect) {
  Vec3 corners[4];
  rect.GetWorldCorners(corners);
  // Read after the corners, because fetching those applies pending anchor shifts up the target's
  // chain, which can include the view. Callers must have checked that a view exists.
  const Matrix toView = View()->WorldToLocal();
  for (Vec3& corner : corners) corner = toView.MultiplyPoint(corner);
  return Rect::Enclosing(corners);
}

bool ScrollRect::Shows(RectTransform& target) {
  RectTransform* view = View();
  if (!view) return false;
  const Rect t = InView(target), v = view->GetRect();
  return t.x >= v.x && t.y >= v.y && t.x + t.width <= v.x + v.width && t.y + t.height <= v.y + v.height;
}

namespace {

// The offset along one axis that brings [low, low + size] inside
// [viewLow, viewLow + viewSize]: the least move, or centred.
float RevealOffset(float low, float size, float viewLow, float viewSize, bool centre) {
  // A target larger than the view cannot fit, so it is centred even when the least move was asked
  // for. For a view from 0 to 100 and size 50, a low edge at -30 gives 30, and one at 80 gives 100
  // - 130 = -30.
  if (centre || size > viewSize) return (viewLow + viewSize * 0.5f) - (low + size * 0.5f);
  if (low < viewLow) return viewLow - low;
  if (low + size > viewLow + viewSize) return (viewLow + viewSize) - (low + size);
  return 0;
}

}  // namespace

bool ScrollRect::ScrollIntoView(RectTransform& target, bool centre) {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c || !target.IsChildOf(c)) return false;
  const Rect t = InView(target), v = view->GetRect();
  Vec2 delta;
  if (horizontal) delta.x = RevealOffset(t.x, t.width, v.x, v.width, centre);
  if (vertical) delta.y = RevealOffset(t.y, t.height, v.y, v.height, centre);
  const Vec2 before = NormalizedPosition();
  MoveContent(delta);
  // Revealing a target near an end, above all when centred, can pull the content's edge into the
  // view; this takes the excess back.
  MoveContent(ClampOffset());
  velocity_ = {};
  const Vec2 after = NormalizedPosition();
  if (!(before == after)) onValueChanged.Invoke(after);
  return true;
}

void ScrollRect::MoveContent(Vec2 viewDelta) {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c || (viewDelta.x == 0 && viewDelta.y == 0)) return;
  // Converted as a direction, so translations do not count, then into the parent's space, where
  // the local position is expressed. The content's depth stays as it was.
  Vec3 world = view->LocalToWorld().MultiplyVector(Vec3(viewDelta));
  Transform* parent = c->Parent();
  Vec3 local = parent ? parent->WorldToLocal().MultiplyVector(world) : world;
  Vec3 lp = c->LocalPosition();
  c->SetLocalPosition({lp.x + local.x, lp.y + local.y, lp.z});
}

Vec2 ScrollRect::ClampOffset() {
  Rect cb, vb;
  Bounds(cb, vb);
  Vec2 offset;
  // Horizontal: keep the left edge in when the content is narrower.
  if (horizontal) {
    // Narrow content is pinned left. Wider content is corrected only where a gap shows: with a
    // view from 0 to 100, content at -150 and 200 wide ends at 50, so the offset is 50.
    if (cb.width <= vb.width) {
      offset.x = vb.x - cb.x;
    } else if (cb.x > vb.x) {
      offset.x = vb.x - cb.x;
    } else if (cb.x + cb.width < vb.x + vb.width) {
      offset.x = (vb.x + vb.width) - (cb.x + cb.width);
    }
  }
  if (vertical) {
    float cTop = cb.y + cb.height, vTop = vb.y + vb.height;
    // Y grows upward, so short content is aligned by its top edge: view 0 to 100 and content 20 to
    // 60 gives an offset of 40.
    if (cb.height <= vb.height) {
      offset.y = vTop - cTop;
    } else if (cTop < vTop) {
      offset.y = vTop - cTop;
    } else if (cb.y > vb.y) {
      offset.y = vb.y - cb.y;
    }
  }
  return offset;
}

void ScrollRect::OnBeginDrag(PointerEvent&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::OnDrag(PointerEvent& e) {
  RectTransform* view = View();
  if (!view || !content) return;
  Vec3 d = view->WorldToLocal().MultiplyVector({e.delta.x, e.delta.y, 0});
  Vec2 delta{horizontal ? d.x : 0, vertical ? d.y : 0};
  Vec2 before = NormalizedPosition();
  MoveContent(delta);
  Vec2 fix = ClampOffset();
  MoveContent(fix);
  float dt = Time::UnscaledDeltaTime();
  // Counts the movement that remains after clamping, so pushing against an edge builds up no
  // velocity. A frame time of zero keeps the previous velocity instead of dividing by it.
  lastDragDelta_ = delta + fix;
  if (dt > 0) velocity_ = lastDragDelta_ / dt;
  Vec2 after = NormalizedPosition();
  if (!(before == after)) onValueChanged.Invoke(after);
}

void ScrollRect::OnEndDrag(PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::LateUpdate() {
  // During a drag OnDrag does the clamping, and inertia must not add to the pointer's movement.
  if (dragging_ || !content) return;
  float dt = Time::UnscaledDeltaTime();
  Vec2 fix = ClampOffset();
  if (fix.x != 0 || fix.y != 0) {
    // Content or viewport changed size: snap back inside.
    MoveContent(fix);
    velocity_ = {};
    onValueChanged.Invoke(NormalizedPosition());
    return;
  }
  if (!inertia || (velocity_.x == 0 && velocity_.y == 0) || dt <= 0) return;
  // Raising the rate to the elapsed time makes the slowdown independent of frame rate: at 0.135, a
  // speed of 1000 falls to 135 after one second, however many frames that took.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  // Exponential decay would not reach zero by itself in practice, so speeds under one unit per
  // second are cut off.
  if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
  if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
  MoveContent(velocity_ * dt);
  Vec2 stop = ClampOffset();
  // Only the axis that hit an end stops; the other keeps gliding.
  if (stop.x != 0) velocity_.x = 0;
  if (stop.y != 0) velocity_.y = 0;
  MoveContent(stop);
  onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() {
  Rect cb, vb;
  Bounds(cb, vb);
  Vec2 n;
  float hx = cb.width - vb.width, hy = cb.height - vb.height;
  // With a view from 0 to 100 and content at -50 that is 200 wide, the hidden part is 100 and the
  // result is 0.5. An axis with nothing hidden reports its resting place, 0 for left and 1 for
  // top.
  n.x = hx > 0 ? (vb.x - cb.x) / hx : 0;
  n.y = hy > 0 ? (vb.y - cb.y) / hy : 1;
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  Rect cb, vb;
  Bounds(cb, vb);
  Vec2 delta;
  float hx = cb.width - vb.width, hy = cb.height - vb.height;
  // Solves the formula in NormalizedPosition for the content's edge; an axis with nothing hidden
  // is not moved.
  if (hx > 0) delta.x = (vb.x - Clamp01(position.x) * hx) - cb.x;
  if (hy > 0) delta.y = (vb.y - Clamp01(position.y) * hy) - cb.y;
  MoveContent(delta);
  velocity_ = {};
}

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({HorizontalNormalizedPosition(), v}); }

void ScrollRect::SetHorizontalNormalizedPosition(float h) { SetNormalizedPosition({h, VerticalNormalizedPosition()}); }

}  // namespace meow
