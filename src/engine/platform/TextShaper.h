#pragma once

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/FontFace.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace meow {

// Where SDL_ttf puts each glyph of a line: HarfBuzz shaping over FreeType
// with the size, hinting and kerning of FontCache's fonts, so glyphs drawn
// one by one land on the pixels of the whole line drawn at once. Ligatures
// are left out: each code point keeps its own glyph.
class TextShaper {
 public:
  TextShaper() = default;
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  static constexpr int kNoGlyph = std::numeric_limits<int>::min();

  // For every code point of `line`, the pixel x of its glyph's pen from the
  // line's first pen (kNoGlyph when the shaping merged it into the glyph
  // before); false when the face cannot be opened.
  bool Pens(const FontFace& face, int pixelSize, std::u32string_view line, std::vector<int>& pens);

 private:
  // One FreeType face per font file, set to the size asked last.
  struct Font {
    FT_FaceRec_* face;
    hb_font_t* font;
    int pixelSize;
  };
  hb_font_t* FontFor(const FontFace& face, int pixelSize);

  FT_LibraryRec_* library_ = nullptr;
  hb_buffer_t* buffer_ = nullptr;
  std::map<std::pair<std::string, int>, Font> fonts_;
};

}  // namespace meow
