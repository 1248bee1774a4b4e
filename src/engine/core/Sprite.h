#pragma once

#include <functional>
#include <memory>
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

class Sprite {
 public:
  Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100, SpriteBorder border = {})
      : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot),
        pixelsPerUnit_(pixelsPerUnit), border_(border) {}

  // Where a picture waiting for its place on a page ends up.
  struct Place {
    std::shared_ptr<Texture> texture;
    Rect rect;
  };
  // The picture takes its place from `place` when its texture or rectangle
  // is first asked for (when it is first drawn); its size is known before.
  void PlaceWhenDrawn(std::function<Place()> place) { place_ = std::move(place); }
  bool Placed() const { return !place_; }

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
  Vec2 PixelSize() const { return {rect_.width, rect_.height}; }
  Vec2 WorldSize() const { return PixelSize() / pixelsPerUnit_; }

 private:
  void TakePlace() const {
    if (!place_) return;
    Place place = std::exchange(place_, nullptr)();
    texture_ = std::move(place.texture);
    rect_ = place.rect;
  }

  std::string name_;
  mutable std::shared_ptr<Texture> texture_;
  mutable Rect rect_;
  mutable std::function<Place()> place_;
  Vec2 pivot_;
  float pixelsPerUnit_;
  SpriteBorder border_;
};

}  // namespace meow
