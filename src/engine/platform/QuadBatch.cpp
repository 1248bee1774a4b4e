#include "engine/platform/QuadBatch.h"

#include <algorithm>
#include <cmath>

namespace meow {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// SDL takes an axis-aligned quad for a plain copy and reads any flip from the
// UVs alone, so such quads are given with their corners in screen order and
// the UVs permuted to match: the same picture, drawn correctly.
void CanonicalOrder(std::array<Vec2, 4>& corners, std::array<Vec2, 4>& uvs) {
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  std::array<int, 4> slotOf{};
  std::array<bool, 4> used{};
  for (size_t i = 0; i < 4; ++i) {
    const bool left = corners[i].x == minX;
    const bool top = corners[i].y == minY;
    if (!left && corners[i].x != maxX) return;  // not axis-aligned
    if (!top && corners[i].y != maxY) return;
    const int slot = top ? (left ? 0 : 1) : (left ? 3 : 2);
    if (used[static_cast<size_t>(slot)]) return;  // degenerate
    used[static_cast<size_t>(slot)] = true;
    slotOf[i] = slot;
  }
  std::array<Vec2, 4> c2{};
  std::array<Vec2, 4> u2{};
  for (size_t i = 0; i < 4; ++i) {
    c2[static_cast<size_t>(slotOf[i])] = corners[i];
    u2[static_cast<size_t>(slotOf[i])] = uvs[i];
  }
  corners = c2;
  uvs = u2;
  // A quarter turn is no flip: keep SDL off the copy path with a tiny skew.
  if (std::fabs(uvs[1].x - uvs[0].x) < std::fabs(uvs[1].y - uvs[0].y)) corners[1].y += 0.01f;
}

}  // namespace

void QuadBatch::Add(SDL_Texture* texture, std::array<Vec2, 4> corners, std::array<Vec2, 4> uvs, Color tint) {
  if (tint.a <= 0) return;
  CanonicalOrder(corners, uvs);
  if (texture != texture_ && !vertices_.empty()) Flush();
  texture_ = texture;
  const SDL_Color color{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back(SDL_Vertex{SDL_FPoint{corners[static_cast<size_t>(i)].x, corners[static_cast<size_t>(i)].y},
                                   color,
                                   SDL_FPoint{uvs[static_cast<size_t>(i)].x, uvs[static_cast<size_t>(i)].y}});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  ++quads_;
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace meow
