#pragma once

#include <vector>

namespace meow {

class Behaviour;
class BoxCollider2D;
class Camera;

// The draw order of the world, back to front, shared by the renderer and by
// point ray casts (the front-most collider is the one drawn last).
//
// Rule: items are compared inside the innermost enabled SortingGroup they
// share (groups nest; a group is sorted among its siblings as one item).
// Among siblings the lower sorting layer is drawn first, then the lower
// sorting order; at equal layer and order the one farther from the camera
// (larger world z) first; then hierarchy order. An item is a WorldDrawable
// (sprite, line, world label) at its own layer and order; a collider takes
// the layer and order of the first WorldDrawable on its own object, else 0.
class RenderSorting {
 public:
  // Active, enabled WorldDrawables with something to draw on the camera's
  // layers, back to front.
  // The list is kept between frames (valid until the next call).
  static const std::vector<Behaviour*>& DrawList(const Camera& camera);
  static const std::vector<Behaviour*>& DrawList(int layerMask);
  // Sorts colliders back to front by the same rule.
  static void SortColliders(std::vector<BoxCollider2D*>& colliders);
};

}  // namespace meow
