#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"

struct _TTF_Font;

namespace meow {

// A glyph's picture on a page: `rect` in page pixels, placed `left`, `top`
// pixels from the top-left corner of the glyph drawn alone.
struct GlyphImage {
  std::shared_ptr<Texture> page;  // none: the glyph draws nothing (a space)
  Rect rect;
  int left = 0;
  int top = 0;
  std::shared_ptr<Sprite> place;  // holds the glyph's place on the page
};

// A piece of a glyph page placed in a label's rectangle: `local` in
// rectangle units from its top-left corner (y down), `uv` in page pixels.
// A label keeps its pieces without keeping their page.
struct GlyphQuad {
  std::weak_ptr<Texture> page;
  Rect local;
  Rect uv;
};

// Rasterised glyphs, white with the coverage in alpha, kept between frames
// on the shared sprite pages (Resources::AddToSpritePage), so labels draw
// in the same calls as the stage's pictures: a glyph of a font at a size is
// rasterised once, the first time it is asked for. A block of opaque white
// (Solid) there serves flat colours. Past `maxGlyphs` every glyph is let go
// and they are made again as asked; Generation() then changes, and what was
// taken before must be asked again.
class GlyphAtlas {
 public:
  explicit GlyphAtlas(size_t maxGlyphs = 6000) : maxGlyphs_(maxGlyphs) {}

  // The glyph of `codePoint` as SDL_ttf draws it alone with `font`, which is
  // set to `pixelSize` (FontCache keeps one font per face at the size asked last).
  const GlyphImage& Find(_TTF_Font* font, int pixelSize, char32_t codePoint);
  // A page and a rectangle of opaque white on it.
  const GlyphImage& Solid();
  uint64_t Generation() const { return generation_; }
  // Lets go of every glyph and of the white block; Generation() changes.
  void LetGo();

 private:
  struct Key {
    const void* font;
    int pixelSize;
    char32_t codePoint;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.font) ^ (std::hash<int>()(k.pixelSize) * 0xC2B2AE3D27D4EB4Full) ^
             (std::hash<char32_t>()(k.codePoint) * 0x9E3779B97F4A7C15ull);
    }
  };

  static GlyphImage Rasterise(_TTF_Font* font, char32_t codePoint);
  void Reset();

  size_t maxGlyphs_;
  uint64_t generation_ = 1;
  GlyphImage solid_;
  std::unordered_map<Key, GlyphImage, KeyHash> glyphs_;
};

}  // namespace meow
