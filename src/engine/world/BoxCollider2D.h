#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace meow {

// A rectangle in the object's local space (centre `offset`, `size`), tested
// through the object's full world transform, so it turns and scales with it.
class BoxCollider2D : public Behaviour {
 public:
  Vec2 size{1, 1};
  Vec2 offset;

  bool OverlapPoint(Vec2 worldPoint) const;
  // The four world corners: bottom left, top left, top right, bottom right.
  void WorldCorners(Vec3 out[4]) const;
};

}  // namespace meow
