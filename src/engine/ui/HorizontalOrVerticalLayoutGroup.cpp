/*
 * Measures and places children along a main axis chosen by vertical_. PreferredSize() sums sizes
 * and gaps along it and takes the largest size across it; Arrange() takes that sum back out to
 * align the whole block, then advances `pos` child by child.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace meow {

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
  const auto& children = LayoutChildren();
  float along = 0, across = 0;
  for (RectTransform* c : children) {
    Vec2 s = c->Size();
    along += vertical_ ? s.y : s.x;
    across = std::max(across, vertical_ ? s.x : s.y);
  }
  // Guarded because size() - 1 would wrap around for an empty, unsigned count.
  if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
  float w = padding.left + padding.right + (vertical_ ? across : along);
  float h = padding.top + padding.bottom + (vertical_ ? along : across);
  return {w, h};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  RectTransform* self = Self();
  if (!self) return;
  const auto& children = LayoutChildren();
  Vec2 size = self->Size();
  float innerW = size.x - padding.left - padding.right;
  float innerH = size.y - padding.top - padding.bottom;
  Vec2 align = AlignmentFraction();
  Vec2 preferred = PreferredSize();
  float usedAlong = vertical_ ? preferred.y - padding.top - padding.bottom : preferred.x - padding.left - padding.right;
  // An inner height of 300 with 200 used and align.y 0.5 starts the column 50 past the top
  // padding.
  float pos = vertical_ ? padding.top + (innerH - usedAlong) * align.y : padding.left + (innerW - usedAlong) * align.x;
  for (RectTransform* c : children) {
    Vec2 s = c->Size();
    if (vertical_) {
      // A stretched child is as wide as innerW, so the alignment offset below becomes zero.
      float w = childControlCrossSize ? innerW : s.x;
      Place(*c, padding.left + (innerW - w) * align.x, pos, w, s.y);
      pos += s.y + spacing;
    } else {
      float h = childControlCrossSize ? innerH : s.y;
      Place(*c, pos, padding.top + (innerH - h) * align.y, s.x, h);
      pos += s.x + spacing;
    }
  }
}

}  // namespace meow
