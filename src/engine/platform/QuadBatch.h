#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"

namespace meow {

// Collects textured quads and draws them with as few SDL_RenderGeometry
// calls as the drawing order allows. Corners are render-target pixels (y
// down) in the order top-left, top-right, bottom-right, bottom-left; any
// affine shape works, so a mirrored quad is just corners given in mirrored
// order.
//
// Quads of one texture and clip form a run, drawn by one call. A new quad
// joins the earliest run of its texture and clip that no quad drawn after
// that run overlaps: what is drawn in between could not have covered it, so
// the picture is the same. A clipped
// axis-aligned quad is cut to its clip rectangle, so it needs no clip.
// With the software renderer a turned rectangle is drawn by its rotating
// copy (a call of its own): its triangle fill reads outside the texture
// for turned quads that are large or cross the target's edge.
//
// Quads are recorded first and drawn by Flush(), so a recorded frame can be
// compared with the one drawn before (SameAs) and skipped when nothing moved.
// Buffers keep their capacity: a steady frame allocates nothing.
class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer);

  // `texture` nullptr draws a flat colour. UVs are 0..1 in the texture.
  // `textureKey` names the texture's content for SameAs (0: none or unknown).
  void Add(SDL_Texture* texture, std::array<Vec2, 4> corners, std::array<Vec2, 4> uvs, Color tint,
           uint64_t textureKey = 0);
  // Quads added from now on are clipped to `clip` (nullptr: not clipped).
  void SetClip(const SDL_Rect* clip);
  // The whole target is cleared to `colour` before the quads (an opaque quad
  // over everything, drawn without a call of its own).
  void SetBackground(Color colour);
  bool HasBackground() const { return hasBackground_; }
  // Draws everything recorded, then forgets it; the clip ends unset.
  void Flush();
  // Forgets what was recorded without drawing it.
  void Discard();

  // True when both hold the same quads, textures and clips.
  bool SameAs(const QuadBatch& other) const;
  // Makes `other` hold a copy of what is recorded here.
  void CopyTo(QuadBatch& other) const;
  bool Empty() const { return quads_.empty() && !hasBackground_; }

  int DrawCalls() const { return drawCalls_; }
  int Quads() const { return quadCount_; }
  void ResetCounters() { drawCalls_ = quadCount_ = 0; }

 private:
  struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const;
    void Grow(const Box& o);
  };
  // A turned rectangle as the software renderer's rotating copy takes it.
  struct Turn {
    bool used = false;
    SDL_Rect source{};
    SDL_FRect target{};
    double degrees = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
  };
  struct Quad {
    std::array<SDL_Vertex, 4> vertices;
    Box box;
    int run;
    int next;  // the run's next quad, -1 at its end
    Turn turn;
  };
  struct Run {
    SDL_Texture* texture;
    uint64_t textureKey;
    bool clipped;
    SDL_Rect clip;
    Box box;
    int first;
    int last;
    int count;
  };
  // The run the new quad goes to: the earliest matching run nothing after it
  // covers, else a new one at the end.
  int RunFor(SDL_Texture* texture, uint64_t textureKey, bool clipped, const Box& box);
  bool RunCovers(const Run& run, const Box& box) const;

  static Turn TurnOf(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs);
  // Draws the run's quads gathered in vertices_/indices_ and empties them.
  void DrawGathered(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::vector<Quad> quads_;  // in the order they were added
  std::vector<Run> runs_;    // in drawing order
  std::vector<SDL_Vertex> vertices_;  // what Flush hands to SDL, run by run
  std::vector<int> indices_;
  bool clipped_ = false;
  SDL_Rect clip_{};
  bool hasBackground_ = false;
  SDL_Color background_{};
  int drawCalls_ = 0;
  int quadCount_ = 0;
};

}  // namespace meow
