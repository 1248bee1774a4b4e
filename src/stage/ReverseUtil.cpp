#include "stage/ReverseUtil.h"

#include "data/XmlValue.h"
#include "stage/Friend.h"

namespace meow {

void ReverseUtil::OnPointerDown() {
  pressActed_ = !IsPointerOverUI();
  if (!pressActed_) return;
  ShowPressed();
  if (!friendRenderer) return;
  Transform* render = friendRenderer->GetTransform();
  render->SetLocalRotation(render->LocalRotation() * Quaternion::Euler({0, 180, 0}));
}

void ReverseUtil::OnPointerUp() {
  // A release acts exactly when its press did, so screen and file agree.
  if (!pressActed_) return;
  pressActed_ = false;
  ShowNormal();
  if (!friend_) return;
  friend_->isReversed = !friend_->isReversed;
  friend_->SetTrValueXml("is_reversed", XmlValue::BoolText(friend_->isReversed));
}

}  // namespace meow
