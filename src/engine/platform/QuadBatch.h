#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"

namespace meow {

// Collects textured quads and draws each run of quads that share a texture
// and a clip rectangle with one SDL_RenderGeometry call. Corners are
// render-target pixels (y down) in the order top-left, top-right,
// bottom-right, bottom-left; any affine shape works, so a mirrored quad is
// just corners given in mirrored order.
//
// Quads are recorded first and drawn by Flush(), so a recorded frame can be
// compared with the one drawn before (SameAs) and skipped when nothing moved.
// Buffers keep their capacity: a steady frame allocates nothing.
class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // `texture` nullptr draws a flat colour. UVs are 0..1 in the texture.
  // `textureKey` names the texture's content for SameAs (0: none or unknown).
  void Add(SDL_Texture* texture, std::array<Vec2, 4> corners, std::array<Vec2, 4> uvs, Color tint,
           uint64_t textureKey = 0);
  // Quads added from now on are clipped to `clip` (nullptr: not clipped).
  void SetClip(const SDL_Rect* clip);
  // Draws everything recorded, then forgets it; the clip ends unset.
  void Flush();
  // Forgets what was recorded without drawing it.
  void Discard();

  // True when both hold the same quads, textures and clips.
  bool SameAs(const QuadBatch& other) const;
  // Makes `other` hold a copy of what is recorded here.
  void CopyTo(QuadBatch& other) const;
  bool Empty() const { return vertices_.empty(); }

  int DrawCalls() const { return drawCalls_; }
  int Quads() const { return quads_; }
  void ResetCounters() { drawCalls_ = quads_ = 0; }

 private:
  struct Run {
    SDL_Texture* texture;
    uint64_t textureKey;
    bool clipped;
    SDL_Rect clip;
    int firstVertex;
    int vertexCount;
    int firstIndex;  // indices count from the run's first vertex
    int indexCount;
  };
  Run& OpenRun(SDL_Texture* texture, uint64_t textureKey);

  SDL_Renderer* renderer_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Run> runs_;
  bool clipped_ = false;
  SDL_Rect clip_{};
  int drawCalls_ = 0;
  int quads_ = 0;
};

}  // namespace meow
