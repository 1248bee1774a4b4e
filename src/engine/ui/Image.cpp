#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace meow {

namespace {

// Sprite texture rect (top-left origin) as bottom-up sub-rect helpers.
Rect UvSub(Rect uv, float u0, float v0, float u1, float v1) {
  // u, v fractions with v measured from the bottom of the sprite.
  return {uv.x + uv.width * u0, uv.y + uv.height * (1 - v1), uv.width * (u1 - u0), uv.height * (v1 - v0)};
}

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
  Rect uv = sprite->TextureRect();
  switch (type) {
    case Type::Simple:
      return {{preserveAspect ? Fit(area, sprite->PixelSize()) : area, uv}};
    case Type::Filled: {
      float f = Clamp01(fillAmount);
      if (f <= 0) return {};
      bool horizontal = fillMethod == FillMethod::Horizontal;
      bool fromEnd = fillOrigin == 1;
      Rect r = area;
      float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
      if (horizontal) {
        r.width = area.width * f;
        if (fromEnd) r.x = area.x + area.width - r.width;
        u0 = fromEnd ? 1 - f : 0;
        u1 = fromEnd ? 1 : f;
      } else {
        r.height = area.height * f;
        if (fromEnd) r.y = area.y + area.height - r.height;
        v0 = fromEnd ? 1 - f : 0;
        v1 = fromEnd ? 1 : f;
      }
      return {{r, UvSub(uv, u0, v0, u1, v1)}};
    }
    case Type::Sliced: {
      const SpriteBorder& b = sprite->Border();
      if (b.IsZero()) return {{area, uv}};
      // Corners keep their pixel size, shrunk evenly when the rect is too small.
      float sx = std::min(1.0f, (b.left + b.right) > 0 ? area.width / (b.left + b.right) : 1.0f);
      float sy = std::min(1.0f, (b.bottom + b.top) > 0 ? area.height / (b.bottom + b.top) : 1.0f);
      float xs[4] = {area.x, area.x + b.left * sx, area.x + area.width - b.right * sx, area.x + area.width};
      float ys[4] = {area.y, area.y + b.bottom * sy, area.y + area.height - b.top * sy, area.y + area.height};
      float us[4] = {0, b.left / uv.width, 1 - b.right / uv.width, 1};
      float vs[4] = {0, b.bottom / uv.height, 1 - b.top / uv.height, 1};
      UIQuads quads;
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
          if (piece.width <= 0 || piece.height <= 0) continue;
          quads.push_back({piece, UvSub(uv, us[i], vs[j], us[i + 1], vs[j + 1])});
        }
      }
      return quads;
    }
  }
  return {};
}

}  // namespace meow
