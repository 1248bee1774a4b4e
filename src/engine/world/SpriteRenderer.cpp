#include "engine/world/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace meow {

Rect SpriteRenderer::LocalRect() const {
  if (!sprite) return {};
  Vec2 size = sprite->WorldSize();
  Vec2 pivot = sprite->Pivot();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect SpriteRenderer::WorldBounds() const {
  Rect local = LocalRect();
  Matrix m = GetTransform()->LocalToWorld();
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vec2 c : {Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y}, Vec2{local.x, local.y + local.height},
                 Vec2{local.x + local.width, local.y + local.height}}) {
    Vec3 w = m.MultiplyPoint(Vec3(c));
    minX = std::min(minX, w.x);
    minY = std::min(minY, w.y);
    maxX = std::max(maxX, w.x);
    maxY = std::max(maxY, w.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace meow
