#pragma once

#include "engine/ui/LayoutGroup.h"

namespace meow {

// Stacks children in a row (horizontal) or a column (vertical) in sibling
// order, `spacing` apart, keeping their sizes; the block is aligned by
// `childAlignment`, each child aligned across the axis likewise. With
// `childControlCrossSize` children are stretched across the axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlCrossSize = false;

  void Arrange() override;
  Vec2 PreferredSize() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace meow
