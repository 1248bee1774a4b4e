#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace meow {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Places the active children of its object's rect transform at each layout
// step. Placed children get top-left anchors; their positions are
// overwritten every step.
class LayoutGroup : public Behaviour {
 public:
  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  virtual void Arrange() = 0;
  // The size that fits all children with padding and spacing.
  virtual Vec2 PreferredSize() = 0;

 protected:
  RectTransform* Self() const;
  // The active children laid out; valid until the next call.
  const std::vector<RectTransform*>& LayoutChildren() const;
  // Horizontal and vertical alignment fractions (0 left / top, 1 right / bottom).
  Vec2 AlignmentFraction() const;
  // Places a child by its box measured from the parent's top-left corner.
  static void Place(RectTransform& child, float x, float yFromTop, float width, float height);
 private:
  mutable std::vector<RectTransform*> children_;
};

}  // namespace meow
