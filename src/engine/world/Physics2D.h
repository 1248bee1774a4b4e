#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace meow {

class BoxCollider2D;

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  Vec2 point;
  explicit operator bool() const { return collider != nullptr; }
};

// Point queries against the enabled colliders of active objects. When
// several overlap, the front-most wins: the one drawn last by the rule of
// `RenderSorting` (highest sorting group / order, then nearest z).
class Physics2D {
 public:
  static constexpr int kAllLayers = ~0;

  static BoxCollider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
  // Every collider at the point, front-most first.
  static std::vector<BoxCollider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
  // A ray of zero length at `point`.
  static RaycastHit2D RaycastPoint(Vec2 point, int layerMask = kAllLayers);
};

}  // namespace meow
