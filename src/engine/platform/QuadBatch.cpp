#include "engine/platform/QuadBatch.h"

#include <algorithm>
#include <cmath>

namespace meow {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Half a pixel of margin: quads that only touch never count as overlapping,
// nearly touching ones do.
constexpr float kMargin = 0.5f;
// Runs walked back at most for a quad's run.
constexpr int kLookBack = 64;

// SDL takes an axis-aligned quad for a plain copy and reads any flip from the
// UVs alone, so such quads are given with their corners in screen order and
// the UVs permuted to match: the same picture, drawn correctly. False when
// the quad is not axis-aligned (left as it is).
bool ScreenOrder(std::array<Vec2, 4>& corners, std::array<Vec2, 4>& uvs) {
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
    if (!left && corners[i].x != maxX) return false;
    if (!top && corners[i].y != maxY) return false;
    const int slot = top ? (left ? 0 : 1) : (left ? 3 : 2);
    if (used[static_cast<size_t>(slot)]) return false;  // degenerate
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
  return true;
}

// Cuts a quad in screen order to `clip`, its UVs following; false when
// nothing is left.
bool CutTo(const SDL_Rect& clip, std::array<Vec2, 4>& corners, std::array<Vec2, 4>& uvs) {
  const float x0 = corners[0].x, x1 = corners[1].x, y0 = corners[0].y, y1 = corners[3].y;
  const float cx0 = std::max(x0, static_cast<float>(clip.x)), cx1 = std::min(x1, static_cast<float>(clip.x + clip.w));
  const float cy0 = std::max(y0, static_cast<float>(clip.y)), cy1 = std::min(y1, static_cast<float>(clip.y + clip.h));
  if (cx1 <= cx0 || cy1 <= cy0) return false;
  if (cx0 == x0 && cx1 == x1 && cy0 == y0 && cy1 == y1) return true;
  // UVs are affine in the screen position: along x from corner 0 to 1, along y from 0 to 3.
  const Vec2 du = (uvs[1] - uvs[0]) / (x1 - x0);
  const Vec2 dv = (uvs[3] - uvs[0]) / (y1 - y0);
  const auto uvAt = [&](float x, float y) { return uvs[0] + du * (x - x0) + dv * (y - y0); };
  uvs = {uvAt(cx0, cy0), uvAt(cx1, cy0), uvAt(cx1, cy1), uvAt(cx0, cy1)};
  corners = {Vec2{cx0, cy0}, Vec2{cx1, cy0}, Vec2{cx1, cy1}, Vec2{cx0, cy1}};
  return true;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a;
}

}  // namespace

// The rotating copy that draws a turned rectangle (corners TL, TR, BR, BL
// with UVs at the corners of one texture rectangle); unused for an
// axis-aligned quad or any other shape.
QuadBatch::Turn QuadBatch::TurnOf(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs) {
  Turn turn;
  const Vec2 across = corners[1] - corners[0], down = corners[3] - corners[0];
  const Vec2 far = corners[1] + down - corners[2];
  const float width = std::hypot(across.x, across.y), height = std::hypot(down.x, down.y);
  if (!texture || width < 1.0f || height < 1.0f || std::fabs(far.x) > 0.5f || std::fabs(far.y) > 0.5f ||
      std::fabs(across.x * down.x + across.y * down.y) > 1e-3f * width * height) {
    return turn;
  }
  if (std::fabs(across.y) < 1e-3f && std::fabs(down.x) < 1e-3f) return turn;  // not turned
  const bool uvsAreARect = uvs[1].y == uvs[0].y && uvs[3].x == uvs[0].x && uvs[2].x == uvs[1].x &&
                           uvs[2].y == uvs[3].y && uvs[1].x != uvs[0].x && uvs[3].y != uvs[0].y;
  int textureWidth = 0, textureHeight = 0;
  if (!uvsAreARect || SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0) return turn;
  // Where the picture's +u and +v point on screen.
  const Vec2 u = uvs[1].x > uvs[0].x ? across : across * -1.0f;
  const Vec2 v = uvs[3].y > uvs[0].y ? down : down * -1.0f;
  const bool mirrored = u.x * v.y - u.y * v.x < 0;
  turn.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  turn.degrees = std::atan2(mirrored ? -u.y : u.y, mirrored ? -u.x : u.x) * 180.0 / 3.14159265358979323846;
  const float u0 = std::min(uvs[0].x, uvs[1].x), v0 = std::min(uvs[0].y, uvs[3].y);
  turn.source = SDL_Rect{static_cast<int>(std::lround(u0 * textureWidth)), static_cast<int>(std::lround(v0 * textureHeight)),
                         static_cast<int>(std::lround(std::fabs(uvs[1].x - uvs[0].x) * textureWidth)),
                         static_cast<int>(std::lround(std::fabs(uvs[3].y - uvs[0].y) * textureHeight))};
  const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  turn.target = SDL_FRect{centre.x - width / 2, centre.y - height / 2, width, height};
  turn.used = turn.source.w > 0 && turn.source.h > 0;
  return turn;
}

QuadBatch::QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool QuadBatch::Box::Overlaps(const Box& o) const {
  return x0 < o.x1 + kMargin && o.x0 < x1 + kMargin && y0 < o.y1 + kMargin && o.y0 < y1 + kMargin;
}

void QuadBatch::Box::Grow(const Box& o) {
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

bool QuadBatch::RunCovers(const Run& run, const Box& box) const {
  if (!run.box.Overlaps(box)) return false;
  for (int q = run.first; q >= 0; q = quads_[static_cast<size_t>(q)].next) {
    if (quads_[static_cast<size_t>(q)].box.Overlaps(box)) return true;
  }
  return false;
}

int QuadBatch::RunFor(SDL_Texture* texture, uint64_t textureKey, bool clipped, const Box& box) {
  // The earliest matching run with nothing over the quad after it.
  int found = -1;
  const int stop = std::max(0, static_cast<int>(runs_.size()) - kLookBack);
  for (int r = static_cast<int>(runs_.size()) - 1; r >= stop; --r) {
    const Run& run = runs_[static_cast<size_t>(r)];
    // One GPU texture is one texture for the whole frame (a replaced copy
    // lives until the frame is drawn), even when its content key moved on.
    if (run.texture == texture && (texture || run.textureKey == textureKey) && run.clipped == clipped &&
        (!clipped || SameRect(run.clip, clip_))) {
      found = r;
    }
    // A run under this quad must stay under it: no earlier run will do.
    if (RunCovers(run, box)) break;
  }
  if (found >= 0) return found;
  runs_.push_back(Run{texture, textureKey, clipped, clipped ? clip_ : SDL_Rect{}, box, -1, -1, 0});
  return static_cast<int>(runs_.size()) - 1;
}

void QuadBatch::Add(SDL_Texture* texture, std::array<Vec2, 4> corners, std::array<Vec2, 4> uvs, Color tint,
                    uint64_t textureKey) {
  if (tint.a <= 0) return;
  const Turn turn = software_ ? TurnOf(texture, corners, uvs) : Turn{};
  const bool aligned = ScreenOrder(corners, uvs);
  bool clipped = clipped_;
  if (clipped && aligned) {
    if (!CutTo(clip_, corners, uvs)) return;
    clipped = false;
  }
  // A quarter turn is no flip: keep SDL off the copy path with a tiny skew.
  if (aligned && std::fabs(uvs[1].x - uvs[0].x) < std::fabs(uvs[1].y - uvs[0].y)) corners[1].y += 0.01f;
  Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2& c : corners) box.Grow(Box{c.x, c.y, c.x, c.y});
  if (clipped) {
    box.x0 = std::max(box.x0, static_cast<float>(clip_.x));
    box.y0 = std::max(box.y0, static_cast<float>(clip_.y));
    box.x1 = std::min(box.x1, static_cast<float>(clip_.x + clip_.w));
    box.y1 = std::min(box.y1, static_cast<float>(clip_.y + clip_.h));
  }
  const int r = RunFor(texture, textureKey, clipped, box);
  Run& run = runs_[static_cast<size_t>(r)];
  run.textureKey = textureKey;  // the content the texture has come to
  const SDL_Color color{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  Quad quad{{}, box, r, -1, turn};
  for (size_t i = 0; i < 4; ++i) {
    quad.vertices[i] = SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, color, SDL_FPoint{uvs[i].x, uvs[i].y}};
  }
  const int index = static_cast<int>(quads_.size());
  quads_.push_back(quad);
  if (run.last >= 0) quads_[static_cast<size_t>(run.last)].next = index;
  else run.first = index;
  run.last = index;
  ++run.count;
  run.box.Grow(box);
  ++quadCount_;
}

void QuadBatch::SetClip(const SDL_Rect* clip) {
  clipped_ = clip != nullptr;
  clip_ = clip ? *clip : SDL_Rect{};
}

void QuadBatch::SetBackground(Color colour) {
  hasBackground_ = true;
  background_ = SDL_Color{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), 255};
}

void QuadBatch::Flush() {
  if (hasBackground_) {
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, background_.a);
    SDL_RenderClear(renderer_);
  }
  bool clipped = false;
  for (const Run& run : runs_) {
    vertices_.clear();
    indices_.clear();
    if (run.clipped || clipped) SDL_RenderSetClipRect(renderer_, run.clipped ? &run.clip : nullptr);
    clipped = run.clipped;
    for (int q = run.first; q >= 0; q = quads_[static_cast<size_t>(q)].next) {
      const Quad& quad = quads_[static_cast<size_t>(q)];
      if (quad.turn.used) {
        DrawGathered(run.texture);
        const SDL_Color tint = quad.vertices[0].color;
        SDL_SetTextureColorMod(run.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(run.texture, tint.a);
        SDL_RenderCopyExF(renderer_, run.texture, &quad.turn.source, &quad.turn.target, quad.turn.degrees, nullptr,
                          quad.turn.flip);
        SDL_SetTextureColorMod(run.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(run.texture, 255);
        ++drawCalls_;
        continue;
      }
      const int base = static_cast<int>(vertices_.size());
      vertices_.insert(vertices_.end(), quad.vertices.begin(), quad.vertices.end());
      for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
    DrawGathered(run.texture);
  }
  if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
  Discard();
}

void QuadBatch::DrawGathered(SDL_Texture* texture) {
  if (vertices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

void QuadBatch::Discard() {
  quads_.clear();
  runs_.clear();
  hasBackground_ = false;
  SetClip(nullptr);
}

bool QuadBatch::SameAs(const QuadBatch& other) const {
  // Runs follow from the quads added, so the same quads in the same runs draw the same.
  if (quads_.size() != other.quads_.size() || runs_.size() != other.runs_.size() ||
      hasBackground_ != other.hasBackground_ ||
      (hasBackground_ && (background_.r != other.background_.r || background_.g != other.background_.g ||
                          background_.b != other.background_.b))) {
    return false;
  }
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& a = runs_[i];
    const Run& b = other.runs_[i];
    if (a.textureKey != b.textureKey || (a.textureKey == 0 && a.texture != b.texture) || a.clipped != b.clipped ||
        (a.clipped && !SameRect(a.clip, b.clip)) || a.count != b.count) {
      return false;
    }
  }
  for (size_t i = 0; i < quads_.size(); ++i) {
    if (quads_[i].run != other.quads_[i].run) return false;
    for (size_t v = 0; v < 4; ++v) {
      if (!SameVertex(quads_[i].vertices[v], other.quads_[i].vertices[v])) return false;
    }
  }
  return true;
}

void QuadBatch::CopyTo(QuadBatch& other) const {
  other.quads_.assign(quads_.begin(), quads_.end());
  other.runs_.assign(runs_.begin(), runs_.end());
  other.hasBackground_ = hasBackground_;
  other.background_ = background_;
}

}  // namespace meow
