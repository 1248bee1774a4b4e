#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sprite.h"
#include "engine/world/WorldDrawable.h"

namespace meow {

// Draws a sprite at its object's transform, sized by the sprite's pixels per
// unit and placed by its pivot. Drawn in the order of `RenderSorting`.
class SpriteRenderer : public Behaviour, public WorldDrawable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;

  bool DrawsInWorld() const override { return sprite != nullptr; }

  // The sprite's rectangle in the object's local space (empty without a sprite).
  Rect LocalRect() const;
  // Axis-aligned world bounds of the drawn sprite.
  Rect WorldBounds() const;
};

}  // namespace meow
