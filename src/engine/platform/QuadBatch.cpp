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

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a;
}

}  // namespace

QuadBatch::Run& QuadBatch::OpenRun(SDL_Texture* texture, uint64_t textureKey) {
  if (!runs_.empty()) {
    Run& last = runs_.back();
    if (last.texture == texture && last.textureKey == textureKey && last.clipped == clipped_ &&
        (!clipped_ || SameRect(last.clip, clip_))) {
      return last;
    }
  }
  runs_.push_back(Run{texture, textureKey, clipped_, clip_, static_cast<int>(vertices_.size()), 0,
                      static_cast<int>(indices_.size()), 0});
  return runs_.back();
}

void QuadBatch::Add(SDL_Texture* texture, std::array<Vec2, 4> corners, std::array<Vec2, 4> uvs, Color tint,
                    uint64_t textureKey) {
  if (tint.a <= 0) return;
  CanonicalOrder(corners, uvs);
  Run& run = OpenRun(texture, textureKey);
  const SDL_Color color{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  const int base = static_cast<int>(vertices_.size()) - run.firstVertex;
  for (size_t i = 0; i < 4; ++i) {
    vertices_.push_back(SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, color, SDL_FPoint{uvs[i].x, uvs[i].y}});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  run.vertexCount += 4;
  run.indexCount += 6;
  ++quads_;
}

void QuadBatch::SetClip(const SDL_Rect* clip) {
  clipped_ = clip != nullptr;
  clip_ = clip ? *clip : SDL_Rect{};
}

void QuadBatch::Flush() {
  bool clipped = false;
  for (const Run& run : runs_) {
    if (run.clipped || clipped) SDL_RenderSetClipRect(renderer_, run.clipped ? &run.clip : nullptr);
    clipped = run.clipped;
    SDL_RenderGeometry(renderer_, run.texture, vertices_.data() + run.firstVertex, run.vertexCount,
                       indices_.data() + run.firstIndex, run.indexCount);
    ++drawCalls_;
  }
  if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
  Discard();
}

void QuadBatch::Discard() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  SetClip(nullptr);
}

bool QuadBatch::SameAs(const QuadBatch& other) const {
  if (vertices_.size() != other.vertices_.size() || runs_.size() != other.runs_.size()) return false;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& a = runs_[i];
    const Run& b = other.runs_[i];
    if (a.textureKey != b.textureKey || (a.textureKey == 0 && a.texture != b.texture) || a.clipped != b.clipped ||
        (a.clipped && !SameRect(a.clip, b.clip)) || a.vertexCount != b.vertexCount) {
      return false;
    }
  }
  for (size_t i = 0; i < vertices_.size(); ++i) {
    if (!SameVertex(vertices_[i], other.vertices_[i])) return false;
  }
  return true;
}

void QuadBatch::CopyTo(QuadBatch& other) const {
  other.vertices_.assign(vertices_.begin(), vertices_.end());
  other.indices_.assign(indices_.begin(), indices_.end());
  other.runs_.assign(runs_.begin(), runs_.end());
}

}  // namespace meow
