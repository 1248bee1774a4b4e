#pragma once

#include <array>
#include <initializer_list>
#include <memory>

#include "engine/core/Sprite.h"
#include "engine/ui/Graphic.h"

namespace meow {

// One textured rectangle piece of a graphic: `local` in the rect transform's
// local space, `uv` in the sprite texture's pixels (origin top left).
struct UIQuad {
  Rect local;
  Rect uv;
};

// The pieces of an image, up to the nine of a sliced one, held in place.
class UIQuads {
 public:
  UIQuads() = default;
  UIQuads(std::initializer_list<UIQuad> quads) {
    for (const UIQuad& q : quads) push_back(q);
  }
  void push_back(const UIQuad& quad) { items_[count_++] = quad; }
  const UIQuad* begin() const { return items_.data(); }
  const UIQuad* end() const { return items_.data() + count_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const UIQuad& operator[](size_t i) const { return items_[i]; }

 private:
  std::array<UIQuad, 9> items_{};
  size_t count_ = 0;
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
  UIQuads Quads() const;
};

}  // namespace meow
