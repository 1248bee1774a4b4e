/*
 * Cuts a requested window of a picture to the part its texture keeps, then maps that overlap to
 * the target area and to texture pixels.
 */
#include "engine/core/Sprite.h"

#include <algorithm>

namespace meow {

std::optional<DrawnPiece> Sprite::Piece(Rect area, PictureWindow window) const {
  if (size_.x <= 0 || size_.y <= 0) return std::nullopt;
  const Rect texture = TextureRect();
  // The drawn part as a window of the whole picture.
  const PictureWindow drawn{drawn_.x / size_.x, 1 - (drawn_.y + drawn_.height) / size_.y,
                            (drawn_.x + drawn_.width) / size_.x, 1 - drawn_.y / size_.y};
  // Keeping pixels 10,20 sized 50x40 of a 100x100 picture gives u 0.1 to 0.6 and v 0.4 to 0.8.
  const float u0 = std::max(window.u0, drawn.u0), u1 = std::min(window.u1, drawn.u1);
  const float v0 = std::max(window.v0, drawn.v0), v1 = std::min(window.v1, drawn.v1);
  // A positive overlap also guarantees that the divisors below are above zero.
  if (u1 <= u0 || v1 <= v0) return std::nullopt;
  const float windowWidth = window.u1 - window.u0, windowHeight = window.v1 - window.v0;
  const float drawnWidth = drawn.u1 - drawn.u0, drawnHeight = drawn.v1 - drawn.v0;
  // Texture rows run downwards, so their offset is measured from drawn.v1.
  return DrawnPiece{
      Rect{area.x + area.width * (u0 - window.u0) / windowWidth, area.y + area.height * (v0 - window.v0) / windowHeight,
           area.width * (u1 - u0) / windowWidth, area.height * (v1 - v0) / windowHeight},
      Rect{texture.x + texture.width * (u0 - drawn.u0) / drawnWidth,
           texture.y + texture.height * (drawn.v1 - v1) / drawnHeight, texture.width * (u1 - u0) / drawnWidth,
           texture.height * (v1 - v0) / drawnHeight}};
}

}  // namespace meow
