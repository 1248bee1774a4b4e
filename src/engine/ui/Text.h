#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/GlyphAtlas.h"
#include "engine/platform/TextLayout.h"
#include "engine/platform/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextDisplay.h"
#include "engine/world/WorldDrawable.h"

namespace meow {

// A text label filling its rectangle. `font` is "auto" (the face of the
// current localisation language), a language name ("Korean", "English",
// "Japanese") or a resource font path ("Fonts/Name"). With `autoSize` the
// size is the largest from `maxSize` down to `minSize` that fits.
//
// Line layout info is in the rect transform's local space: x relative to the
// pivot, like the widget's own geometry. Layout is redone on demand whenever
// the text, the style or the rectangle changed.
//
// Outside any canvas it is a world label: drawn in the world sorting at its
// `sortingLayer` and `sortingOrder` like a sprite on its object.
class Text : public Graphic, public TextDisplay, public WorldDrawable {
 public:
  std::string text;
  std::string font = "auto";
  float fontSize = 36;
  bool autoSize = false;
  float minSize = 10;
  float maxSize = 72;
  TextAlignment alignment = TextAlignment::UpperLeft;
  float lineSpacing = 1;
  float unitsPerPoint = 1;  // rectangle units per font point (world labels use less than 1)

  void SetText(std::string value) { text = std::move(value); }
  void ShowText(const std::string& value) override { text = value; }

  const TextLayout& Layout();
  int LineCount() { return Layout().LineCount(); }
  // Advance after the last character of line `index`, local x from the pivot.
  float LineEndAdvance(int index);
  // Left edge of line `index`, local x from the pivot.
  float LineStart(int index);
  // The size in use: `fontSize`, or the best fit when sizing automatically.
  float CurrentFontSize() { return Layout().fontSize; }
  // Width of the widest line.
  float PreferredWidth();

  bool DrawsInWorld() const override;

  // The face `font` resolves to now (nullopt when none is installed).
  std::optional<FontFace> Face() const;
  TextStyle Style() const;

  // The glyphs to draw at `pixelsPerUnit` screen pixels per local unit, in
  // rectangle units from its top-left corner; white, the renderer tints them
  // with DrawColor(). Rebuilt only on change.
  const std::vector<GlyphQuad>& Glyphs(float pixelsPerUnit);

  static void Register();

 private:
  // What the layout was made from; the face follows from the font, the
  // language and the text.
  struct Key {
    std::string text, font, language;
    float fontSize, minSize, maxSize, lineSpacing, unitsPerPoint;
    bool autoSize;
    TextAlignment alignment;
    Vec2 rect;
  };
  bool LaidOutFromCurrent() const;
  const std::string& LanguageInUse() const;
  Vec2 RectSize() const;

  std::optional<Key> layoutKey_;
  TextLayout layout_;
  TextStyle layoutStyle_;
  uint64_t layoutVersion_ = 0;  // counts layouts made
  uint64_t glyphVersion_ = 0;   // the layout the glyphs were made from
  uint64_t glyphGeneration_ = 0;
  float glyphScale_ = 0;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace meow
