/*
 * Tests points against a rectangle placed by its object's transform and keeps a global list of the
 * colliders. Construction and destruction maintain that list, so it holds disabled colliders too.
 */
#include "engine/world/BoxCollider2D.h"

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"

namespace meow {
namespace {

std::vector<BoxCollider2D*>& Registry() {
  static std::vector<BoxCollider2D*> all;
  return all;
}

}  // namespace

BoxCollider2D::BoxCollider2D() { Registry().push_back(this); }

BoxCollider2D::~BoxCollider2D() { std::erase(Registry(), this); }

const std::vector<BoxCollider2D*>& BoxCollider2D::All() { return Registry(); }

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
  Matrix toWorld = GetTransform()->LocalToWorld();
  // A collapsed transform (scale 0 on an axis) covers nothing.
  Vec3 ax = toWorld.MultiplyVector({1, 0, 0});
  // The images of the local x and y axes; their 2D cross product is the area a unit square covers
  // on screen, and near 0 there is nothing to hit and no usable inverse.
  Vec3 ay = toWorld.MultiplyVector({0, 1, 0});
  if (std::fabs(ax.x * ay.y - ax.y * ay.x) < 1e-12f) return false;
  // Project onto the collider's plane through its origin.
  Vec3 origin = toWorld.Translation();
  Vec3 local = toWorld.Inverse().MultiplyPoint({worldPoint.x, worldPoint.y, origin.z});
  // Absolute halves let a negative size still be hit, and edges count as inside: size 2 with
  // offset 1 covers local x 0 to 2.
  float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
  return std::fabs(local.x - offset.x) <= hx && std::fabs(local.y - offset.y) <= hy;
}

void BoxCollider2D::WorldCorners(Vec3 out[4]) const {
  Matrix m = GetTransform()->LocalToWorld();
  float hx = size.x / 2, hy = size.y / 2;
  out[0] = m.MultiplyPoint({offset.x - hx, offset.y - hy, 0});
  out[1] = m.MultiplyPoint({offset.x - hx, offset.y + hy, 0});
  out[2] = m.MultiplyPoint({offset.x + hx, offset.y + hy, 0});
  out[3] = m.MultiplyPoint({offset.x + hx, offset.y - hy, 0});
}

}  // namespace meow
