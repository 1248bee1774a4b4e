#pragma once

#include <array>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"

namespace meow {

// Collects textured quads and draws each run of quads that share a texture
// with one SDL_RenderGeometry call. Corners are render-target pixels (y down)
// in the order top-left, top-right, bottom-right, bottom-left; any affine
// shape works, so a mirrored quad is just corners given in mirrored order.
class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // `texture` nullptr draws a flat colour. UVs are 0..1 in the texture.
  void Add(SDL_Texture* texture, std::array<Vec2, 4> corners, std::array<Vec2, 4> uvs, Color tint);
  void Flush();

  int DrawCalls() const { return drawCalls_; }
  int Quads() const { return quads_; }
  void ResetCounters() { drawCalls_ = quads_ = 0; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  int quads_ = 0;
};

}  // namespace meow
