#pragma once

#include <string_view>

#include "engine/platform/FontCache.h"
#include "engine/platform/PixelBuffer.h"
#include "engine/platform/TextLayout.h"
#include "engine/platform/TextStyle.h"

namespace meow {

// Sets UTF-8 text into a rectangle with SDL_ttf: wrapping at spaces (and
// between CJK characters), '\n' breaks, alignment, best-fit size, and
// rasterising the result.
class TextEngine {
 public:
  static TextEngine& Shared();

  // `rectWidth` <= 0 means no wrapping; `rectHeight` <= 0 means no height limit.
  TextLayout Layout(std::string_view utf8, const TextStyle& style, float rectWidth, float rectHeight);

  // White glyphs with coverage in alpha (tint when drawing), covering the
  // rectangle at `pixelsPerUnit` screen pixels per rectangle unit.
  PixelBuffer Render(const TextLayout& layout, const TextStyle& style, float pixelsPerUnit);

  // True when the face has a real glyph (not .notdef) for the code point.
  bool Provides(const FontFace& face, char32_t codePoint);
  // `preferred` when it draws every character of the text, else the first
  // installed CJK face that does (typed Hangul in an English label).
  FontFace CoveringFace(const FontFace& preferred, std::string_view utf8);

  FontCache& Fonts() { return fonts_; }

 private:
  TextLayout LayoutAt(const std::u32string& text, const TextStyle& style, float fontSize, float rectWidth,
                      float rectHeight);
  FontCache fonts_;
};

}  // namespace meow
