/*
 * Turns a drag on the scale handle into a uniform scale. The press records the starting scale, the
 * object's position and the handle's position; each held step sets the scale from those, and the
 * release writes the final x scale to the friend. A press that began over UI is ignored through to
 * its release.
 */
#include "stage/ScaleUtil.h"

#include <algorithm>

#include "data/XmlValue.h"
#include "stage/Friend.h"

namespace meow {

void ScaleUtil::OnPointerDown() {
  pressActed_ = !IsPointerOverUI();
  if (!pressActed_ || !friendRoot) return;
  ShowPressed();
  charStartScale = friendRoot->LocalScale().x;
  zeroScalePosition = friendRoot->Position().XY();
  prevScalePosition = GetTransform()->Position().XY();
  startPosition = PointerWorld().XY();
}

void ScaleUtil::OnPointerHeld() {
  if (!pressActed_ || IsPointerOverUI()) return;
  ScaleStep(PointerWorld().XY());
}

void ScaleUtil::ScaleStep(Vec2 pointerWorld) {
  if (!friendRoot || !friend_) return;
  nowScalePosition = pointerWorld;
  const Vec2 now = nowScalePosition - zeroScalePosition;
  const Vec2 base = prevScalePosition - zeroScalePosition;
  // A pointer both left of and below the object is ignored.
  if (now.x < 0 && now.y < 0) return;
  if (base.Length() <= 0) return;
  // A handle 2 units from the object and a pointer at 3 give 1.5, so a start scale of 1 becomes
  // 1.5.
  ratio = now.Length() / base.Length();
  const float target = ratio * charStartScale;
  const bool text = friend_->friendType == FriendType::Text;
  const float min = text ? TEXT_SCALE_MIN : SCALE_MIN;
  const float max = text ? TEXT_SCALE_MAX : SCALE_MAX;
  const float cur = friendRoot->LocalScale().x;
  // The stored scale never leaves the bounds, even after a one-frame drag
  // from one bound past the other.
  const float bounded = std::clamp(target, min, max);
  if (min < cur && cur < max) {
    SetScale(bounded);
    newRatio = ratio;
  } else if (cur >= max) {
    // At the upper bound a pointer still moving outward is ignored; the scale follows again once
    // the ratio falls.
    if (ratio > newRatio) return;
    SetScale(bounded);
    newRatio = ratio;
  } else {
    if (ratio < newRatio) return;
    SetScale(bounded);
    newRatio = ratio;
  }
}

void ScaleUtil::SetScale(float value) { friendRoot->SetLocalScale({value, value, 1}); }

void ScaleUtil::OnPointerUp() {
  const bool acted = pressActed_;
  pressActed_ = false;
  if (!acted) return;
  ShowNormal();
  if (!friend_ || !friendRoot) return;
  friend_->scale = friendRoot->LocalScale().x;
  friend_->SetTrValueXml("scale", XmlValue::FloatText(friend_->scale));
}

}  // namespace meow
