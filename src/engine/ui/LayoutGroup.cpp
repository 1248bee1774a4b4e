/*
 * Supplies the steps concrete layouts share: collecting the children to place, turning the
 * alignment into fractions and positioning one child's box.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace meow {

RectTransform* LayoutGroup::Self() const { return dynamic_cast<RectTransform*>(GetTransform()); }

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
  // The buffer is reused, so a nested call on the same group overwrites the list a caller is
  // iterating.
  children_.clear();
  GameObject* self = GetGameObject();
  for (size_t i = 0; i < self->ChildCount(); ++i) {
    GameObject* child = self->Child(i);
    if (!child->ActiveSelf() || child->IsDestroying()) continue;
    if (auto* rt = dynamic_cast<RectTransform*>(child->GetTransform())) children_.push_back(rt);
  }
  return children_;
}

Vec2 LayoutGroup::AlignmentFraction() const {
  int a = static_cast<int>(childAlignment);
  // Relies on the enum running row by row in threes: MiddleRight is 5, giving x = 2 / 2 = 1 and y
  // = 1 / 2 = 0.5.
  return {static_cast<float>(a % 3) / 2, static_cast<float>(a / 3) / 2};
}

void LayoutGroup::Place(RectTransform& child, float x, float yFromTop, float width, float height) {
  child.SetAnchors({0, 1});
  child.sizeDelta = {width, height};
  // Local y grows upward, hence the negation: 10 from the top with height 40 and pivot 0.5 gives
  // -30.
  child.SetAnchoredPosition({x + child.pivot.x * width, -(yFromTop + (1 - child.pivot.y) * height)});
}

}  // namespace meow
