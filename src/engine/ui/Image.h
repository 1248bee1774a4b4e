#pragma once

#include <memory>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/ui/Graphic.h"

namespace meow {

// One textured rectangle piece of a graphic: `local` in the rect transform's
// local space, `uv` in the sprite texture's pixels (origin top left).
struct UIQuad {
  Rect local;
  Rect uv;
};

// A sprite (or a flat colour without one) filling the rectangle.
// Simple: stretched (or letter-boxed with `preserveAspect`). Sliced: nine
// pieces from the sprite's border, corners unscaled. Filled: the sprite cut
// to `fillAmount` from `fillOrigin` (0 left/bottom, 1 right/top).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool preserveAspect = false;

  // Sizes the rect transform to the sprite's pixel size.
  void SetNativeSize();
  // The pieces to draw; with no sprite one quad with an empty uv rect.
  std::vector<UIQuad> Quads() const;
};

}  // namespace meow
