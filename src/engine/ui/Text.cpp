/*
 * Turns a label's string and style fields into laid-out lines and drawable glyph quads, keeping
 * both between calls. Layout() compares the current fields, language and rectangle with the key of
 * the last layout, and on a difference lays the text out again and raises a version number.
 * Glyphs() goes through Layout() first, then rebuilds its quads when that version, the atlas
 * generation or the scale has moved. The line measurements go through Layout() too, so fields can
 * be assigned directly without marking anything dirty.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Localization.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace meow {

std::optional<FontFace> Text::Face() const {
  if (font.empty() || font == "auto") return Resources::LoadFont(Localization::Language());
  return Resources::LoadFont(font);
}

TextStyle Text::Style() const {
  TextStyle style;
  // The covering face is picked for this particular string, so a text change can change the face
  // even when `font` stays the same. With no face loaded, `style.face` keeps its default.
  if (auto face = Face()) style.face = TextEngine::Shared().CoveringFace(*face, text);
  style.fontSize = fontSize;
  style.autoSize = autoSize;
  style.minSize = minSize;
  style.maxSize = maxSize;
  style.lineSpacing = lineSpacing;
  style.alignment = alignment;
  style.unitsPerPoint = unitsPerPoint;
  return style;
}

Vec2 Text::RectSize() const {
  const RectTransform* rt = GetRectTransform();
  return rt ? rt->Size() : Vec2{};
}

// Empty for a label with a font of its own, so a language switch invalidates only the labels whose
// face follows the language. The static string lets both cases return a reference.
const std::string& Text::LanguageInUse() const {
  static const std::string none;
  return font.empty() || font == "auto" ? Localization::Language() : none;
}

// A field that affects layout must be in Key and compared here, or changing it leaves the old
// lines in place. Colour is absent because it does not move glyphs.
bool Text::LaidOutFromCurrent() const {
  if (!layoutKey_) return false;
  const Key& k = *layoutKey_;
  return k.text == text && k.font == font && k.language == LanguageInUse() && k.fontSize == fontSize &&
         k.minSize == minSize && k.maxSize == maxSize && k.lineSpacing == lineSpacing &&
         k.unitsPerPoint == unitsPerPoint && k.autoSize == autoSize && k.alignment == alignment &&
         k.rect == RectSize();
}

const TextLayout& Text::Layout() {
  if (LaidOutFromCurrent()) return layout_;
  const Vec2 rect = RectSize();
  layoutStyle_ = Style();
  layout_ = TextEngine::Shared().Layout(text, layoutStyle_, rect.x, rect.y);
  layoutKey_ = Key{text,    font,          LanguageInUse(), fontSize, minSize,   maxSize,
                   lineSpacing, unitsPerPoint, autoSize,        alignment, rect};
  // Starts from 0, so any finished layout has version 1 or more; Glyphs() relies on that.
  ++layoutVersion_;
  return layout_;
}

float Text::LineStart(int index) {
  const TextLayout& l = Layout();
  if (index < 0 || index >= l.LineCount()) return 0;
  const RectTransform* rt = GetRectTransform();
  const float pivotX = rt ? rt->pivot.x : 0.5f;
  // Line x counts from the rectangle's left edge, so the pivot's share of the width is taken off:
  // x 20 in a 200 wide rectangle with pivot 0.5 gives 20 - 100 = -80.
  return l.lines[static_cast<size_t>(index)].x - pivotX * l.rectWidth;
}

float Text::LineEndAdvance(int index) {
  const TextLayout& l = Layout();
  if (index < 0 || index >= l.LineCount()) return 0;
  return LineStart(index) + l.lines[static_cast<size_t>(index)].width;
}

float Text::PreferredWidth() {
  float width = 0;
  for (const TextLine& line : Layout().lines) width = std::max(width, line.width);
  return width;
}

// Canvas::RootOf comes last because it needs the game object and is pointless for an empty label.
bool Text::DrawsInWorld() const { return !text.empty() && GetRectTransform() && !Canvas::RootOf(*GetGameObject()); }

const std::vector<GlyphQuad>& Text::Glyphs(float pixelsPerUnit) {
  const TextLayout& l = Layout();
  TextEngine& engine = TextEngine::Shared();
  if (l.lines.empty() || pixelsPerUnit <= 0) {
    glyphs_.clear();
    // Version 0 matches no layout, so the next call with something to draw rebuilds.
    glyphVersion_ = 0;
    return glyphs_;
  }
  // The quads depend on the atlas as well as on the layout, so a new atlas generation discards
  // them. The scale tolerance is absolute: 100 and 100.0005 share quads, 100 and 100.01 do not.
  if (glyphVersion_ == layoutVersion_ && glyphGeneration_ == engine.Atlas().Generation() &&
      std::fabs(glyphScale_ - pixelsPerUnit) < 1e-3f) {
    return glyphs_;
  }
  glyphGeneration_ = engine.Atlas().Generation();  // a page let go while building shows next time
  engine.Glyphs(l, layoutStyle_, pixelsPerUnit, glyphs_);
  glyphVersion_ = layoutVersion_;
  glyphScale_ = pixelsPerUnit;
  return glyphs_;
}

void Text::Register() {
  ComponentType<Text>("Text")
      .Field("text", [](Text& t, const FieldValue& v) { t.text = v.String(); })
      .Field("font", [](Text& t, const FieldValue& v) { t.font = v.String(); })
      .Field("fontSize", [](Text& t, const FieldValue& v) { t.fontSize = v.Float(); })
      .Field("autoSize", [](Text& t, const FieldValue& v) { t.autoSize = v.Bool(); })
      .Field("minSize", [](Text& t, const FieldValue& v) { t.minSize = v.Float(); })
      .Field("maxSize", [](Text& t, const FieldValue& v) { t.maxSize = v.Float(); })
      .Field("lineSpacing", [](Text& t, const FieldValue& v) { t.lineSpacing = v.Float(); })
      .Field("unitsPerPoint", [](Text& t, const FieldValue& v) { t.unitsPerPoint = v.Float(); })
      .Field("color", [](Text& t, const FieldValue& v) { t.color = v.ToColor(); })
      .Field("raycastTarget", [](Text& t, const FieldValue& v) { t.raycastTarget = v.Bool(); })
      .Field("sortingLayer", [](Text& t, const FieldValue& v) { t.sortingLayer = v.Int(); })
      .Field("sortingOrder", [](Text& t, const FieldValue& v) { t.sortingOrder = v.Int(); })
      .Field("alignment", [](Text& t, const FieldValue& v) {
        // An unknown name throws before the assignment, so the label keeps its previous alignment.
        auto a = ParseTextAlignment(v.Text());
        if (!a) throw LayoutError("unknown alignment '" + v.String() + "'");
        t.alignment = *a;
      });
}

}  // namespace meow
