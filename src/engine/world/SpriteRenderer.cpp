/*
 * Turns the sprite's size and pivot into a local rectangle, then carries that through the object's
 * transform to get world bounds.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace meow {

Rect SpriteRenderer::LocalRect() const {
  if (!sprite) return {};
  Vec2 size = sprite->WorldSize();
  Vec2 pivot = sprite->Pivot();
  // The pivot is a fraction of the size: size 2 by 4 with pivot (0.5, 0) gives x -1, y 0, width 2,
  // height 4.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect SpriteRenderer::WorldBounds() const {
  Rect local = LocalRect();
  Matrix m = GetTransform()->LocalToWorld();
  // Under rotation any corner can be the extreme one, so all four are transformed.
  const Vec3 corners[4] = {m.MultiplyPoint({local.x, local.y, 0}), m.MultiplyPoint({local.x + local.width, local.y, 0}),
                           m.MultiplyPoint({local.x, local.y + local.height, 0}),
                           m.MultiplyPoint({local.x + local.width, local.y + local.height, 0})};
  return Rect::Enclosing(corners);
}

}  // namespace meow
