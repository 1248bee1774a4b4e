/*
 * Turns a list of points into one world-space quad per segment. Points are transformed first and
 * widened afterwards, which keeps the object's scale out of the width.
 */
#include "engine/world/LineRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace meow {

void LineRenderer::SetPosition(size_t index, Vec3 position) {
  if (index >= positions.size()) positions.resize(index + 1);
  positions[index] = position;
}

void LineRenderer::WorldQuads(std::vector<std::array<Vec3, 4>>& out) const {
  out.clear();
  if (!DrawsInWorld()) return;
  const Matrix toWorld = GetTransform()->LocalToWorld();
  const auto point = [&](size_t i) {
    const Vec3& p = positions[i % positions.size()];
    return useWorldSpace ? p : toWorld.MultiplyPoint(p);
  };
  // DrawsInWorld() guarantees two points, so this cannot wrap below zero. A loop has one more
  // segment, whose end index wraps to point 0.
  const size_t segments = positions.size() - (loop ? 0 : 1);
  const float half = width * 0.5f;
  for (size_t i = 0; i < segments; ++i) {
    const Vec3 a = point(i), b = point(i + 1);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Coinciding points have no direction to divide by.
    if (length <= 0) continue;
    const Vec3 along(dx / length * half, dy / length * half, 0);
    const Vec3 side(-along.y, along.x, 0);
    // Both ends extend by half the width: from x 0 to 2 at width 0.2, the quad spans -0.1 to 2.1.
    const Vec3 start = a - along, end = b + along;
    out.push_back({start + side, end + side, end - side, start - side});
  }
}

}  // namespace meow
