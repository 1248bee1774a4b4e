#pragma once

#include <vector>

namespace meow {

class BoxCollider2D;
class Camera;
class Component;
class GameObject;
class SpriteRenderer;

// The draw order of the world, back to front, shared by the renderer and by
// point ray casts (the front-most collider is the one drawn last).
//
// Rule: items are compared inside the innermost enabled SortingGroup they
// share (groups nest; a group is sorted among its siblings as one item).
// Among siblings the lower sorting order is drawn first; at equal order the
// one farther from the camera (larger world z) first; then hierarchy order.
// A renderer's order is its `sortingOrder`; a collider uses the sorting
// order of a SpriteRenderer on its own object, else 0.
class RenderSorting {
 public:
  // Active, enabled renderers on the camera's layers, back to front.
  static std::vector<SpriteRenderer*> DrawList(const Camera& camera);
  static std::vector<SpriteRenderer*> DrawList(int layerMask);
  // Sorts colliders back to front by the same rule.
  static void SortColliders(std::vector<BoxCollider2D*>& colliders);
};

}  // namespace meow
