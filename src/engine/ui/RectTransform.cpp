/*
 * Computes rectangle sizes from the parent chain and keeps local positions in step with their
 * anchor reference points. Sizes are derived on each call, while the last applied reference and
 * parent are remembered, so a change shows up as a difference when Sync runs. World queries sync
 * the whole chain before they read matrices.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace meow {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

ObjectId RectTransform::ParentId() const {
  GameObject* p = GetGameObject()->Parent();
  return p ? p->Id() : ObjectId{};
}

Vec2 RectTransform::ParentSize() const {
  auto* parent = dynamic_cast<RectTransform*>(Parent());
  return parent ? parent->Size() : Vec2{};
}

// With a parent width of 400, anchors 0 to 1 and a sizeDelta of -20, the width is 380; with equal
// anchors it is just sizeDelta.
Vec2 RectTransform::Size() const { return Mul(ParentSize(), anchorMax - anchorMin) + sizeDelta; }

void RectTransform::SetSize(Vec2 size) { sizeDelta = size - Mul(ParentSize(), anchorMax - anchorMin); }

Rect RectTransform::GetRect() const {
  Vec2 size = Size();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
  auto* parent = dynamic_cast<RectTransform*>(Parent());
  if (!parent) return {};
  Rect pr = parent->GetRect();
  Vec2 psize{pr.width, pr.height};
  Vec2 lo = Vec2{pr.x, pr.y} + Mul(psize, anchorMin);
  Vec2 hi = Vec2{pr.x, pr.y} + Mul(psize, anchorMax);
  return lo + Mul(hi - lo, pivot);
}

Vec2 RectTransform::AnchoredPosition() const {
  Vec2 local = LocalPosition().XY();
  if (!bound_) return local;
  // After a change of parent the stored reference belongs to the old one, so a fresh reference is
  // used. Otherwise the stored one is right even with a shift pending, since the local position
  // has not moved yet either.
  if (!BoundTo(ParentId())) return local - AnchorReference();
  return local - anchorRef_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  // Brings anchorRef_ up to date with the current anchors and parent; a stale one would make the
  // next sync shift the new position.
  Sync();
  Vec3 lp = LocalPosition();
  SetLocalPosition({anchorRef_.x + position.x, anchorRef_.y + position.y, lp.z});
}

void RectTransform::Sync() {
  Vec2 ref = AnchorReference();
  ObjectId parent = ParentId();
  Vec3 lp = LocalPosition();
  if (!bound_) {
    // First use: the local position so far is the anchored position.
    SetLocalPosition({lp.x + ref.x, lp.y + ref.y, lp.z});
  } else if (boundParent_ != parent) {
    // A new parent leaves the local position alone; only the parent and reference recorded below
    // change.
    bound_ = true;
  } else if (!(ref == anchorRef_)) {
    // Moves by the change in reference, which preserves the anchored position: reference 200 to
    // 250 takes local x from 210 to 260, still 10 away.
    SetLocalPosition({lp.x + ref.x - anchorRef_.x, lp.y + ref.y - anchorRef_.y, lp.z});
  }
  bound_ = true;
  boundParent_ = parent;
  anchorRef_ = ref;
}

void RectTransform::SyncChain() {
  // Ancestors go first so that their positions are settled before any world matrix is read; the
  // walk ends at a parent without a rectangle.
  if (auto* parent = dynamic_cast<RectTransform*>(Parent())) parent->SyncChain();
  Sync();
}

void RectTransform::GetWorldCorners(Vec3 out[4]) {
  SyncChain();
  Rect r = GetRect();
  Matrix m = LocalToWorld();
  out[0] = m.MultiplyPoint({r.x, r.y, 0});
  out[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
  out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::WorldRect() {
  Vec3 c[4];
  GetWorldCorners(c);
  return Rect::Enclosing(c);
}

Rect RectTransform::CanvasRect() {
  Rect world = WorldRect();
  Canvas* canvas = Canvas::RootOf(*GetGameObject());
  float s = canvas ? canvas->ScaleFactor() : 1;
  return {world.x / s, world.y / s, world.width / s, world.height / s};
}

bool RectTransform::ContainsWorldPoint(Vec2 point) {
  SyncChain();
  Matrix m = LocalToWorld();
  Vec3 ax = m.MultiplyVector({1, 0, 0});
  Vec3 ay = m.MultiplyVector({0, 1, 0});
  // The cross product of the transformed axes is zero when the rectangle has no area on screen,
  // and such a matrix could not be inverted usefully.
  if (ax.x * ay.y - ax.y * ay.x == 0) return false;  // collapsed (scale 0)
  Vec3 local = m.Inverse().MultiplyPoint({point.x, point.y, m.Translation().z});
  return GetRect().Contains(local.XY());
}

}  // namespace meow
