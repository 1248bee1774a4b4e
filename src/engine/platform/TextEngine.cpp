/*
 * Sets text in two stages. Layout cleans the text and has LayoutAt wrap and place its lines in
 * rectangle units, repeating this at several sizes when the style sizes automatically. Glyphs
 * takes that result, measures each line again at the screen's pixel size and emits quads cut to
 * the rectangle. It reads face, alignment and scale from the style once more, so both stages need
 * the same style. Line indices refer to the cleaned code points stored in the layout, not to the
 * UTF-8 input, and pens_ is scratch space shared by all calls.
 */
#include "engine/platform/TextEngine.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/FontLocator.h"
#include "engine/platform/Utf8.h"

namespace meow {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\u3000' || c == U'\u00A0'; }

// Scripts written without spaces: a line may break before or after any of these.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) ||   // kana
         (c >= 0x3400 && c <= 0x4DBF) ||   // CJK extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0x3000 && c <= 0x303F) ||   // CJK punctuation
         (c >= 0xFF00 && c <= 0xFFEF);     // full-width forms
}

// Tabs become a single space and other control characters below 0x20 vanish, except '\n'. Dropping
// '\r' makes "\r\n" one line break.
std::u32string Normalise(std::string_view utf8) {
  std::u32string out;
  for (char32_t c : Utf8::Decode(utf8)) {
    if (c == U'\t') out.push_back(U' ');
    else if (c == U'\n' || c >= 0x20) out.push_back(c);
  }
  return out;
}

// Rounds to the nearest whole pixel but never below 1: 12.4 gives 12 and 0.3 gives 1.
int PixelSizeFor(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

struct LineRange {
  size_t first = 0;
  size_t count = 0;
};

// Greedy wrapping of one paragraph [begin, end) in font pixels.
void WrapParagraph(TTF_Font* font, const std::u32string& text, size_t begin, size_t end, float maxWidth,
                   std::vector<LineRange>& lines, bool& brokeWord) {
  size_t start = begin;
  while (true) {
    float width = 0;
    size_t breakAt = 0;      // candidate start of the next line (0: none yet)
    size_t breakEnd = 0;     // end of this line when breaking there
    size_t k = start;
    char32_t prev = 0;
    bool wrapped = false;
    for (; k < end; ++k) {
      const char32_t c = text[k];
      int advance = 0;
      TTF_GlyphMetrics32(font, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr, &advance);
      const float step = static_cast<float>(
          advance + (prev ? TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(prev), static_cast<Uint32>(c)) : 0));
      prev = c;
      if (IsSpace(c)) {
        size_t spacesEnd = k;
        while (spacesEnd < end && IsSpace(text[spacesEnd])) ++spacesEnd;
        // Only the first space of a run records a break, and the whole run is skipped: in "ab  cd"
        // the line ends at 2 and the next starts at 4. Spaces at the paragraph's end record none
        // and stay on the last line.
        if (spacesEnd < end && (k == start || !IsSpace(text[k - 1]))) {
          breakEnd = k;
          breakAt = spacesEnd;
        }
        // Spaces add width without being tested against maxWidth; the next visible character
        // triggers the wrap.
        width += step;
        continue;
      }
      if (BreaksAnywhere(c) && k > start) {
        breakEnd = k;
        breakAt = k;
      }
      // The k > start test lets a line keep its first character even when that alone is too wide,
      // so start advances with each wrap. At 10 pixels a character and maxWidth 35, "ab cdef"
      // overflows at c and breaks after "ab"; then "cdef" overflows at f with no break recorded,
      // so it is cut into "cde" and "f".
      if (maxWidth > 0 && width + step > maxWidth && k > start) {
        if (breakAt > start) {
          lines.push_back({start, breakEnd - start});
          start = breakAt;
        } else {
          brokeWord = true;
          lines.push_back({start, k - start});
          start = k;
        }
        wrapped = true;
        break;
      }
      width += step;
    }
    if (!wrapped) {
      // An empty paragraph still adds a line of no characters, so blank lines take up height.
      lines.push_back({start, end - start});
      return;
    }
  }
}

// Measures the line as one string, so its width can differ from WrapParagraph's sum of advances;
// LayoutAt therefore checks the width again.
float MeasureLine(TTF_Font* font, const std::u32string& text, LineRange line) {
  if (line.count == 0) return 0;
  const std::string utf8 = Utf8::Encode(std::u32string_view(text).substr(line.first, line.count));
  int w = 0;
  int h = 0;
  TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
  return static_cast<float>(w);
}

}  // namespace

TextEngine& TextEngine::Shared() {
  static TextEngine engine;
  return engine;
}

bool TextEngine::Provides(const FontFace& face, char32_t codePoint) {
  // The size is arbitrary here, because the glyphs a scalable face contains do not depend on it.
  TTF_Font* font = fonts_.Get(face, 32);
  return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

FontFace TextEngine::CoveringFace(const FontFace& preferred, std::string_view utf8) {
  const std::u32string text = Normalise(utf8);
  const auto coversAll = [&](const FontFace& face) {
    for (char32_t c : text) {
      if (c != U'\n' && !Provides(face, c)) return false;
    }
    return true;
  };
  // One face has to cover the whole text. When none does, the preferred face is returned, not the
  // one that covers most.
  if (coversAll(preferred)) return preferred;
  for (const char* language : {"Korean", "Japanese"}) {
    auto face = FontLocator::ForLanguage(language);
    if (face && coversAll(*face)) return *face;
  }
  return preferred;
}

TextLayout TextEngine::Layout(std::string_view utf8, const TextStyle& style, float rectWidth, float rectHeight) {
  const std::u32string text = Normalise(utf8);
  if (!style.autoSize) return LayoutAt(text, style, style.fontSize, rectWidth, rectHeight);
  const float maxSize = std::max(style.maxSize, style.minSize);
  const int steps = static_cast<int>(std::floor(maxSize - style.minSize));
  // Largest size (max, max-1, ...) that fits; sizes shrink monotonically in fit.
  int lo = 0;
  int hi = steps;
  int best = -1;
  while (lo <= hi) {
    // mid counts points below maxSize, so a fit searches lower values for a larger size. From 20
    // down to 10, if 17 is the largest that fits, it tries 15 (fits), 18 (does not) and 17 (fits).
    const int mid = (lo + hi) / 2;
    if (LayoutAt(text, style, maxSize - static_cast<float>(mid), rectWidth, rectHeight).fits) {
      best = mid;
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  // When no tried size fits, minSize is used anyway and the text overflows.
  const float size = best >= 0 ? maxSize - static_cast<float>(best) : style.minSize;
  return LayoutAt(text, style, size, rectWidth, rectHeight);
}

TextLayout TextEngine::LayoutAt(const std::u32string& text, const TextStyle& style, float fontSize,
                                float rectWidth, float rectHeight) {
  TextLayout layout;
  layout.codePoints = text;
  layout.fontSize = fontSize;
  layout.pixelSize = PixelSizeFor(fontSize);
  layout.rectWidth = rectWidth;
  layout.rectHeight = rectHeight;
  TTF_Font* font = fonts_.Get(style.face, layout.pixelSize);
  // Returns no lines and leaves fits true, so automatic sizing of an empty text settles on the
  // largest size.
  if (!font || text.empty()) return layout;

  // Rectangle units per font pixel.
  const float unit = style.unitsPerPoint * fontSize / static_cast<float>(layout.pixelSize);
  // unit makes up for the rounded pixel size: fontSize 12.4 at 12 pixels and one unit per point
  // gives about 1.033, so a width of 124 units is 120 font pixels. Zero means no wrapping.
  const float maxWidth = rectWidth > 0 ? rectWidth / unit : 0;
  std::vector<LineRange> ranges;
  bool brokeWord = false;
  size_t begin = 0;
  while (true) {
    size_t end = text.find(U'\n', begin);
    if (end == std::u32string::npos) end = text.size();
    WrapParagraph(font, text, begin, end, maxWidth, ranges, brokeWord);
    if (end == text.size()) break;
    // After a final '\n' begin equals the text's size, and one more pass adds an empty last line:
    // "a\n" has two lines.
    begin = end + 1;
  }

  layout.lineHeight = static_cast<float>(TTF_FontLineSkip(font)) * unit * style.lineSpacing;
  layout.contentHeight = layout.lineHeight * static_cast<float>(ranges.size());
  const float hf = HorizontalFactor(style.alignment);
  const float vf = VerticalFactor(style.alignment);
  // Content taller than the rectangle gives a negative top unless aligned to the top: 30 in 20,
  // centred, starts at -5 and overflows equally at both ends.
  const float top = ((rectHeight > 0 ? rectHeight : layout.contentHeight) - layout.contentHeight) * vf;
  bool tooWide = false;
  for (size_t i = 0; i < ranges.size(); ++i) {
    TextLine line;
    line.firstChar = ranges[i].first;
    line.charCount = ranges[i].count;
    line.width = MeasureLine(font, text, ranges[i]) * unit;
    line.x = ((rectWidth > 0 ? rectWidth : 0) - line.width) * hf;
    line.top = top + layout.lineHeight * static_cast<float>(i);
    if (rectWidth > 0 && line.width > rectWidth + 0.5f) {
      // Spaces hang past the edge; only visible characters make a line too wide.
      size_t visible = line.charCount;
      while (visible > 0 && IsSpace(text[line.firstChar + visible - 1])) --visible;
      if (visible == line.charCount) tooWide = true;
    }
    layout.lines.push_back(line);
  }
  // A split word counts as not fitting even though its pieces are narrow enough, so automatic
  // sizing prefers a smaller size to a broken word.
  layout.fits = !brokeWord && !tooWide && (rectHeight <= 0 || layout.contentHeight <= rectHeight + 0.01f);
  return layout;
}

void TextEngine::Glyphs(const TextLayout& layout, const TextStyle& style, float pixelsPerUnit,
                        std::vector<GlyphQuad>& out) {
  out.clear();
  float contentWidth = 0;
  for (const TextLine& line : layout.lines) contentWidth = std::max(contentWidth, line.width);
  const float rectW = layout.rectWidth > 0 ? layout.rectWidth : contentWidth;
  const float rectH = layout.rectHeight > 0 ? layout.rectHeight : layout.contentHeight;
  // The rectangle in pixels; glyphs are cut to it.
  const float width = std::max(1.0f, std::ceil(rectW * pixelsPerUnit));
  const float height = std::max(1.0f, std::ceil(rectH * pixelsPerUnit));
  // Glyphs are rasterised at their size on screen, not at the layout's pixelSize, so they are
  // drawn without scaling.
  const int rasterSize = PixelSizeFor(layout.fontSize * style.unitsPerPoint * pixelsPerUnit);
  TTF_Font* font = fonts_.Get(style.face, rasterSize);
  if (!font) return;
  const float hf = HorizontalFactor(style.alignment);
  for (const TextLine& line : layout.lines) {
    if (line.charCount == 0) continue;
    const std::u32string_view chars = std::u32string_view(layout.codePoints).substr(line.firstChar, line.charCount);
    int lineW = 0, lineH = 0;
    TTF_SizeUTF8(font, Utf8::Encode(chars).c_str(), &lineW, &lineH);
    // Keep the alignment exact even when the raster width differs slightly from the layout.
    const float laidWidth = line.width * pixelsPerUnit;
    // A line laid out 100 pixels wide but rasterised at 98 moves right by 0, 1 or 2 pixels for
    // left, centre or right alignment.
    const int x0 = static_cast<int>(std::lround(line.x * pixelsPerUnit + (laidWidth - static_cast<float>(lineW)) * hf));
    const int y0 = static_cast<int>(
        std::lround(line.top * pixelsPerUnit + (layout.lineHeight * pixelsPerUnit - static_cast<float>(lineH)) * 0.5f));
    if (!shaper_.Pens(style.face, rasterSize, chars, pens_)) continue;
    // The line starts far enough right for a first glyph reaching left of its pen.
    int firstMinX = 0;
    TTF_GlyphMetrics32(font, static_cast<Uint32>(chars[0]), &firstMinX, nullptr, nullptr, nullptr, nullptr);
    // With firstMinX at -2 the pens start at x0 + 2; the min(minX, 0) added to gx takes those 2
    // pixels back for the first glyph.
    const int start = x0 - std::min(firstMinX, 0);
    for (size_t i = 0; i < chars.size(); ++i) {
      if (pens_[i] == TextShaper::kNoGlyph) continue;
      const char32_t c = chars[i];
      int minX = 0;
      TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minX, nullptr, nullptr, nullptr, nullptr);
      const GlyphImage& glyph = atlas_.Find(font, rasterSize, c);
      if (!glyph.page) continue;
      // The glyph's pixels in the rectangle, cut to it.
      const float gx = static_cast<float>(start + pens_[i] + std::min(minX, 0) + glyph.left);
      const float gy = static_cast<float>(y0 + glyph.top);
      const float cx0 = std::max(gx, 0.0f), cy0 = std::max(gy, 0.0f);
      const float cx1 = std::min(gx + glyph.rect.width, width), cy1 = std::min(gy + glyph.rect.height, height);
      if (cx1 <= cx0 || cy1 <= cy0) continue;
      // The cut moves the source rectangle by the same amount: a glyph 10 wide at gx -3, stored at
      // x 40, is drawn from 0 with source x 43 and width 7.
      const Rect uv{glyph.rect.x + (cx0 - gx), glyph.rect.y + (cy0 - gy), cx1 - cx0, cy1 - cy0};
      const Rect local{cx0 / pixelsPerUnit, cy0 / pixelsPerUnit, (cx1 - cx0) / pixelsPerUnit, (cy1 - cy0) / pixelsPerUnit};
      out.push_back(GlyphQuad{glyph.page, local, uv});
    }
  }
}

}  // namespace meow
