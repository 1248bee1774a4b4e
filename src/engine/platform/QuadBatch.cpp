#include "engine/platform/QuadBatch.h"

#include <algorithm>

namespace meow {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void QuadBatch::Add(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                    Color tint) {
  if (tint.a <= 0) return;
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
