/*
 * Turns a sprite, the image type and the rect into textured quads. Quads() chooses the geometry by
 * type and passes the pieces to AddPiece(), which drops those that show no pixels. With no sprite
 * it returns one quad over the full rect with a default texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace meow {

namespace {

// Gives the largest centred rect with the sprite's aspect: a 200x100 sprite in a 100x100 area
// becomes 100x50, moved by 25 in y. An empty sprite or area returns the area unchanged, which
// avoids dividing by zero.
Rect Fit(Rect area, Vec2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || area.width <= 0 || area.height <= 0) return area;
  float sa = spriteSize.x / spriteSize.y, aa = area.width / area.height;
  if (sa > aa) {
    float h = area.width / sa;
    return {area.x, area.y + (area.height - h) / 2, area.width, h};
  }
  float w = area.height * sa;
  return {area.x + (area.width - w) / 2, area.y, w, area.height};
}

// The `window` of the sprite's picture over `area`, when it shows pixels.
void AddPiece(UIQuads& quads, const Sprite& sprite, Rect area, PictureWindow window = {}) {
  if (const auto piece = sprite.Piece(area, window)) quads.push_back({piece->area, piece->texture});
}

}  // namespace

void Image::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  if (!rt || !sprite) return;
  rt->SetSize(sprite->PixelSize());
}

UIQuads Image::Quads() const {
  RectTransform* rt = GetRectTransform();
  Rect area = rt ? rt->GetRect() : Rect{};
  if (!sprite) return {{area, {}}};
  UIQuads quads;
  switch (type) {
    case Type::Simple:
      AddPiece(quads, *sprite, preserveAspect ? Fit(area, sprite->PixelSize()) : area);
      break;
    case Type::Filled: {
      float f = Clamp01(fillAmount);
      if (f <= 0) break;
      bool horizontal = fillMethod == FillMethod::Horizontal;
      bool fromEnd = fillOrigin == 1;
      Rect r = area;
      // The rect and the picture window are cut by the same fraction, so the picture is revealed,
      // not squeezed. Filling 0.25 from the end of a 200 wide area gives x + 150, width 50 and u
      // from 0.75 to 1.
      PictureWindow window;
      if (horizontal) {
        r.width = area.width * f;
        if (fromEnd) r.x = area.x + area.width - r.width;
        window.u0 = fromEnd ? 1 - f : 0;
        window.u1 = fromEnd ? 1 : f;
      } else {
        r.height = area.height * f;
        if (fromEnd) r.y = area.y + area.height - r.height;
        window.v0 = fromEnd ? 1 - f : 0;
        window.v1 = fromEnd ? 1 : f;
      }
      AddPiece(quads, *sprite, r, window);
      break;
    }
    case Type::Sliced: {
      const SpriteBorder& b = sprite->Border();
      if (b.IsZero()) {
        AddPiece(quads, *sprite, area);
        break;
      }
      // Corners keep their pixel size, shrunk evenly when the rect is too small.
      const Vec2 size = sprite->PixelSize();
      // Left and right borders of 30 in a width of 40 give sx = 40 / 60, so each corner is 20 wide
      // and the middle column has no width left.
      float sx = std::min(1.0f, (b.left + b.right) > 0 ? area.width / (b.left + b.right) : 1.0f);
      float sy = std::min(1.0f, (b.bottom + b.top) > 0 ? area.height / (b.bottom + b.top) : 1.0f);
      float xs[4] = {area.x, area.x + b.left * sx, area.x + area.width - b.right * sx, area.x + area.width};
      float ys[4] = {area.y, area.y + b.bottom * sy, area.y + area.height - b.top * sy, area.y + area.height};
      // These cuts use the unscaled borders, so a shrunken corner still shows its whole part of
      // the picture.
      float us[4] = {0, b.left / size.x, 1 - b.right / size.x, 1};
      float vs[4] = {0, b.bottom / size.y, 1 - b.top / size.y, 1};
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
          // Skips the empty cells left by a zero border or a collapsed middle.
          if (piece.width <= 0 || piece.height <= 0) continue;
          AddPiece(quads, *sprite, piece, {us[i], vs[j], us[i + 1], vs[j + 1]});
        }
      }
      break;
    }
  }
  return quads;
}

}  // namespace meow
