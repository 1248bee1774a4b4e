#pragma once

#include <string_view>

#include <vector>

#include "engine/platform/FontCache.h"
#include "engine/platform/GlyphAtlas.h"
#include "engine/platform/TextLayout.h"
#include "engine/platform/TextShaper.h"
#include "engine/platform/TextStyle.h"

namespace meow {

// Sets UTF-8 text into a rectangle with SDL_ttf: wrapping at spaces (and
// between CJK characters), '\n' breaks, alignment, best-fit size, and the
// glyphs to draw, taken from the shared glyph pages.
class TextEngine {
 public:
  static TextEngine& Shared();

  // `rectWidth` <= 0 means no wrapping; `rectHeight` <= 0 means no height limit.
  TextLayout Layout(std::string_view utf8, const TextStyle& style, float rectWidth, float rectHeight);

  // The glyphs of the laid-out text drawn at `pixelsPerUnit` screen pixels
  // per rectangle unit, where SDL_ttf would draw each line, cut to the
  // rectangle; white with coverage in alpha (tint when drawing). Replaces `out`.
  void Glyphs(const TextLayout& layout, const TextStyle& style, float pixelsPerUnit, std::vector<GlyphQuad>& out);

  // True when the face has a real glyph (not .notdef) for the code point.
  bool Provides(const FontFace& face, char32_t codePoint);
  // `preferred` when it draws every character of the text, else the first
  // installed CJK face that does (typed Hangul in an English label).
  FontFace CoveringFace(const FontFace& preferred, std::string_view utf8);

  FontCache& Fonts() { return fonts_; }
  GlyphAtlas& Atlas() { return atlas_; }

 private:
  TextLayout LayoutAt(const std::u32string& text, const TextStyle& style, float fontSize, float rectWidth,
                      float rectHeight);
  FontCache fonts_;
  TextShaper shaper_;
  GlyphAtlas atlas_;
  std::vector<int> pens_;
};

}  // namespace meow
