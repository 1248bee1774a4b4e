#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Texture.h"

namespace meow {

// A rectangle of a texture with a pivot. `rect` is in texture pixels with the
// origin at the top left; `pivot` is a fraction of the size from the bottom
// left; `border` (left, bottom, right, top in pixels) marks 9-slice edges.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A window of a picture in fractions of its size, u from the left and v from
// the bottom.
struct PictureWindow {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Where a window of a picture shows pixels: `area` (y up) and the texture
// pixels drawn over it (origin top left).
struct DrawnPiece {
  Rect area;
  Rect texture;
};

class Sprite {
 public:
  Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100, SpriteBorder border = {})
      : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), size_{rect.width, rect.height},
        drawn_{0, 0, rect.width, rect.height}, pivot_(pivot), pixelsPerUnit_(pixelsPerUnit), border_(border) {}

  // Where a picture waiting for its place on a page ends up.
  struct Place {
    std::shared_ptr<Texture> texture;
    Rect rect;
  };
  // The picture takes its place from `place` when its texture or rectangle
  // is next asked for (when it is next drawn); its size is known before. A
  // placed picture lets go of its place at once.
  void PlaceWhenDrawn(std::function<Place()> place) {
    place_ = std::move(place);
    texture_ = nullptr;
  }
  bool Placed() const { return !place_; }
  // Only `part` of the picture (its pixels from the top left) is kept in the
  // texture: the rest is transparent. Set before the sprite is first drawn.
  void KeepOnly(Rect part) { drawn_ = part; }
  // The part of the picture kept in the texture (the whole by default).
  const Rect& DrawnPart() const { return drawn_; }

  const std::string& Name() const { return name_; }
  const std::shared_ptr<Texture>& GetTexture() const {
    TakePlace();
    return texture_;
  }
  Rect TextureRect() const {
    TakePlace();
    return rect_;
  }
  Vec2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  const SpriteBorder& Border() const { return border_; }
  // The whole picture's size, whatever part of it the texture keeps.
  Vec2 PixelSize() const { return size_; }
  Vec2 WorldSize() const { return PixelSize() / pixelsPerUnit_; }
  // The `window` of the picture drawn over `area`, cut to the part the
  // texture keeps; nothing when the window shows none of it.
  std::optional<DrawnPiece> Piece(Rect area, PictureWindow window = {}) const;

 private:
  void TakePlace() const {
    if (!place_) return;
    Place place = std::exchange(place_, nullptr)();
    texture_ = std::move(place.texture);
    rect_ = place.rect;
  }

  std::string name_;
  mutable std::shared_ptr<Texture> texture_;
  mutable Rect rect_;  // of the drawn part, in the texture
  mutable std::function<Place()> place_;
  Vec2 size_;
  Rect drawn_;
  Vec2 pivot_;
  float pixelsPerUnit_;
  SpriteBorder border_;
};

}  // namespace meow
