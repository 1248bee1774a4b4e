#include "engine/world/LineRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace meow {

void LineRenderer::SetPosition(size_t index, Vec3 position) {
  if (index >= positions.size()) positions.resize(index + 1);
  positions[index] = position;
}

std::vector<std::array<Vec3, 4>> LineRenderer::WorldQuads() const {
  std::vector<std::array<Vec3, 4>> quads;
  if (!DrawsInWorld()) return quads;
  const Matrix toWorld = GetTransform()->LocalToWorld();
  std::vector<Vec3> points;
  points.reserve(positions.size() + 1);
  for (const Vec3& p : positions) points.push_back(useWorldSpace ? p : toWorld.MultiplyPoint(p));
  if (loop) points.push_back(points.front());
  const float half = width * 0.5f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 a = points[i], b = points[i + 1];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) continue;
    const Vec3 along(dx / length * half, dy / length * half, 0);
    const Vec3 side(-along.y, along.x, 0);
    const Vec3 start = a - along, end = b + along;
    quads.push_back({start + side, end + side, end - side, start - side});
  }
  return quads;
}

}  // namespace meow
