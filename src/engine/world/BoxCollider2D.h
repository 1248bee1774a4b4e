#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <vector>

namespace meow {

// A rectangle in the object's local space (centre `offset`, `size`), tested
// through the object's full world transform, so it turns and scales with it.
class BoxCollider2D : public Behaviour {
 public:
  BoxCollider2D();
  ~BoxCollider2D() override;
  BoxCollider2D(const BoxCollider2D&) = delete;
  BoxCollider2D& operator=(const BoxCollider2D&) = delete;

  Vec2 size{1, 1};
  Vec2 offset;

  // Every collider that exists, in creation order, whatever its state (ray
  // casts filter them), so a cast need not walk the scenes.
  static const std::vector<BoxCollider2D*>& All();

  bool OverlapPoint(Vec2 worldPoint) const;
  // The four world corners: bottom left, top left, top right, bottom right.
  void WorldCorners(Vec3 out[4]) const;
};

}  // namespace meow
