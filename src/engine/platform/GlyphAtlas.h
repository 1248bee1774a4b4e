#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Texture.h"

struct _TTF_Font;

namespace meow {

// A glyph's picture on a glyph page: `rect` in page pixels, placed `left`,
// `top` pixels from the top-left corner of the glyph drawn alone.
struct GlyphImage {
  std::shared_ptr<Texture> page;  // none: the glyph draws nothing (a space)
  Rect rect;
  int left = 0;
  int top = 0;
};

// A piece of a glyph page placed in a label's rectangle: `local` in
// rectangle units from its top-left corner (y down), `uv` in page pixels.
struct GlyphQuad {
  std::shared_ptr<Texture> page;
  Rect local;
  Rect uv;
};

// Shared pages of rasterised glyphs, white with the coverage in alpha, kept
// between frames: a glyph of a font at a size is rasterised once, the first
// time it is asked for, and packed in rows with a clear gap around it. The
// first page also holds a block of opaque white (Solid) for flat colours. When
// every page is full they are all let go and filled again; Generation()
// then changes, and what was taken from the old pages must be asked again.
class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 1024, int maxPages = 6);

  // The glyph of `codePoint` as SDL_ttf draws it alone with `font`.
  const GlyphImage& Find(_TTF_Font* font, char32_t codePoint);
  // A page and the rectangle of opaque white on it.
  const GlyphImage& Solid();
  uint64_t Generation() const { return generation_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Key {
    const void* font;
    char32_t codePoint;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.font) ^ (std::hash<char32_t>()(k.codePoint) * 0x9E3779B97F4A7C15ull);
    }
  };
  struct Row {
    int y;
    int height;
    int x;
  };
  struct Page {
    std::shared_ptr<Texture> texture;
    std::vector<Row> rows;
    int nextY = 0;
  };

  GlyphImage Rasterise(_TTF_Font* font, char32_t codePoint);
  // Room for a w x h picture: its page and place, opening a page (or
  // starting over) when needed; false when it can never fit.
  bool Reserve(int w, int h, size_t& page, int& x, int& y);
  bool ReserveOn(Page& page, int w, int h, int& x, int& y);
  void OpenPage();
  void Reset();

  int pageSize_;
  int maxPages_;
  uint64_t generation_ = 1;
  std::vector<Page> pages_;
  GlyphImage solid_;
  std::unordered_map<Key, GlyphImage, KeyHash> glyphs_;
};

}  // namespace meow
