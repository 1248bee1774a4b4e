/*
 * Checks the shared text engine in two stages: Layout breaks a string into lines for a style and a
 * rectangle, then Glyphs turns that layout into quads at a given scale. Expected widths are
 * measured with the engine itself instead of being written down, so the tests do not depend on one
 * font's exact metrics. The same style must go to both stages.
 */
#include "engine/platform/TextEngine.h"

#include <gtest/gtest.h>

#include "engine/platform/FontLocator.h"

namespace meow {
namespace {

// Uses EXPECT because a fatal ASSERT cannot return from a function with a result. If no face is
// found the test is marked failed but goes on with the style's default face.
TextStyle StyleFor(const char* language, float size, TextAlignment alignment = TextAlignment::UpperLeft) {
  auto face = FontLocator::ForLanguage(language);
  EXPECT_TRUE(face) << language;
  TextStyle style;
  if (face) style.face = *face;
  style.fontSize = size;
  style.alignment = alignment;
  return style;
}

TEST(TextEngine, WrapsAtSpacesWithinTheWidth) {
  TextEngine& engine = TextEngine::Shared();
  const TextStyle style = StyleFor("English", 40);
  // A width and height of 0 set no limit, so this measures the word on one unbroken line.
  const float oneWord = engine.Layout("wxyz", style, 0, 0).lines.at(0).width;
  // Room for one and a half words: a second word would need more than twice oneWord, so each of
  // the three gets its own line.
  const TextLayout layout = engine.Layout("wxyz wxyz wxyz", style, oneWord * 1.5f, 0);
  ASSERT_EQ(layout.LineCount(), 3);
  for (const TextLine& line : layout.lines) {
    EXPECT_EQ(line.charCount, 4u);
    EXPECT_NEAR(line.width, oneWord, 1.0f);
    EXPECT_FLOAT_EQ(line.x, 0);
  }
  // The second word starts at index 5, after four letters and the space. That space is in no
  // line's charCount, which stays 4.
  EXPECT_EQ(layout.lines[1].firstChar, 5u);
  EXPECT_GT(layout.lines[1].top, layout.lines[0].top);
  EXPECT_TRUE(layout.fits);
}

TEST(TextEngine, NewLinesAndEmptyText) {
  TextEngine& engine = TextEngine::Shared();
  const TextStyle style = StyleFor("English", 30);
  EXPECT_EQ(engine.Layout("", style, 500, 500).LineCount(), 0);
  // Two newlines in a row give an empty line between "a" and "b" that still counts, so there are
  // three lines. The empty string above gives none at all.
  const TextLayout layout = engine.Layout("a\n\nb", style, 500, 500);
  ASSERT_EQ(layout.LineCount(), 3);
  EXPECT_EQ(layout.lines[1].charCount, 0u);
  EXPECT_FLOAT_EQ(layout.lines[1].width, 0);
  const TextLayout spaces = engine.Layout("   ", style, 500, 500);
  ASSERT_EQ(spaces.LineCount(), 1);
  // Spaces alone still move the end of the line, so text that ends in spaces has an end position
  // past its start.
  EXPECT_GT(spaces.lines[0].EndAdvance(), 0);
}

struct AlignmentCase {
  TextAlignment alignment;
  float expectedX;      // as a fraction of (rect width - line width)
  float expectedTop;    // as a fraction of (rect height - content height)
};

class TextAlignmentTest : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(TextAlignmentTest, PlacesTheLineAndReportsItsEndAdvance) {
  const AlignmentCase c = GetParam();
  const TextStyle style = StyleFor("English", 32, c.alignment);
  const TextLayout layout = TextEngine::Shared().Layout("Hello", style, 400, 300);
  ASSERT_EQ(layout.LineCount(), 1);
  const TextLine& line = layout.lines[0];
  EXPECT_NEAR(line.x, (400 - line.width) * c.expectedX, 0.01f);
  EXPECT_NEAR(line.EndAdvance(), line.x + line.width, 0.01f);
  EXPECT_NEAR(line.top, (300 - layout.contentHeight) * c.expectedTop, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(All, TextAlignmentTest,
                         ::testing::Values(AlignmentCase{TextAlignment::UpperLeft, 0, 0},
                                           AlignmentCase{TextAlignment::MiddleCenter, 0.5f, 0.5f},
                                           AlignmentCase{TextAlignment::LowerRight, 1, 1},
                                           AlignmentCase{TextAlignment::UpperRight, 1, 0}));

TEST(TextEngine, AutoSizePicksTheLargestSizeThatFits) {
  TextEngine& engine = TextEngine::Shared();
  TextStyle style = StyleFor("English", 20);
  style.autoSize = true;
  style.minSize = 10;
  style.maxSize = 60;
  // Short text stops at maxSize. The style's own fontSize of 20 plays no part while autoSize is
  // on.
  EXPECT_FLOAT_EQ(engine.Layout("Hi", style, 600, 200).fontSize, 60);

  const char* longText = "The quick brown fox jumps over the lazy dog again and again";
  const TextLayout fitted = engine.Layout(longText, style, 300, 150);
  EXPECT_LT(fitted.fontSize, 60);
  EXPECT_GT(fitted.fontSize, 10);
  EXPECT_TRUE(fitted.fits);
  // Laying the same text out one size larger with autoSize off must fail, which shows that the
  // fitted size was the largest to within one step and not merely one that fits.
  TextStyle oneLarger = style;
  oneLarger.autoSize = false;
  oneLarger.fontSize = fitted.fontSize + 1;
  EXPECT_FALSE(engine.Layout(longText, oneLarger, 300, 150).fits);

  // When even minSize is too big the layout is still returned at minSize, with fits false, so a
  // caller has to look at fits to notice.
  const TextLayout impossible = engine.Layout(longText, style, 40, 10);
  EXPECT_FLOAT_EQ(impossible.fontSize, 10);
  EXPECT_FALSE(impossible.fits);
}

TEST(TextEngine, JapaneseWrapsBetweenCharactersWithoutBreakingWords) {
  const TextStyle style = StyleFor("Japanese", 40);
  const TextLayout single = TextEngine::Shared().Layout("あ", style, 0, 0);
  // Room for four and a half characters breaks the ten characters, which have no spaces between
  // them, into lines of 4, 4 and 2.
  const TextLayout layout = TextEngine::Shared().Layout("あいうえおかきくけこ", style, single.lines[0].width * 4.5f, 0);
  ASSERT_EQ(layout.LineCount(), 3);
  EXPECT_EQ(layout.lines[0].charCount, 4u);
  EXPECT_EQ(layout.lines[2].charCount, 2u);
  EXPECT_TRUE(layout.fits);
}

TEST(TextEngine, AWordWiderThanTheRectIsSplitAndDoesNotFit) {
  const TextStyle style = StyleFor("English", 40);
  const TextLayout layout = TextEngine::Shared().Layout("abcdefghijklmnop", style, 100, 0);
  EXPECT_GT(layout.LineCount(), 1);
  EXPECT_FALSE(layout.fits);
  // Splitting inside a word must lose no character: the counts of all lines add up to the 16
  // letters. With a height of 0, it is the split alone that makes fits false.
  size_t total = 0;
  for (const TextLine& line : layout.lines) total += line.charCount;
  EXPECT_EQ(total, 16u);
}

TEST(TextEngine, UnitsPerPointScalesTheLayout) {
  TextStyle style = StyleFor("English", 60);
  const TextLayout pixels = TextEngine::Shared().Layout("Meow", style, 0, 0);
  style.unitsPerPoint = 0.1f;
  const TextLayout units = TextEngine::Shared().Layout("Meow", style, 0, 0);
  EXPECT_NEAR(units.lines[0].width, pixels.lines[0].width * 0.1f, 0.01f);
  EXPECT_NEAR(units.lineHeight, pixels.lineHeight * 0.1f, 0.01f);
  // Widths and heights shrink to a tenth, but fontSize is still reported in points, not in scaled
  // units.
  EXPECT_FLOAT_EQ(units.fontSize, 60);
}

TEST(TextEngine, GlyphsLieInsideTheirLineAndTheRect) {
  const TextStyle style = StyleFor("English", 40, TextAlignment::MiddleCenter);
  TextEngine& engine = TextEngine::Shared();
  const TextLayout layout = engine.Layout("Meow", style, 200, 100);
  std::vector<GlyphQuad> glyphs;
  engine.Glyphs(layout, style, 2.0f, glyphs);
  ASSERT_EQ(glyphs.size(), 4u);
  const TextLine& line = layout.lines[0];
  // The bounds in the loop would also hold for tiny or empty quads, so the summed widths must
  // cover more than 60% of the line.
  float inkWidth = 0;
  for (const GlyphQuad& g : glyphs) {
    EXPECT_GE(g.local.x, line.x - 2);
    EXPECT_LE(g.local.x + g.local.width, line.EndAdvance() + 2);
    EXPECT_GE(g.local.y, line.top - 2);
    EXPECT_LE(g.local.y + g.local.height, line.top + layout.lineHeight + 2);
    // Drawn at two pixels per unit: a unit of the rectangle is two page pixels.
    EXPECT_FLOAT_EQ(g.uv.width, g.local.width * 2);
    EXPECT_FLOAT_EQ(g.uv.height, g.local.height * 2);
    inkWidth += g.local.width;
  }
  EXPECT_GT(inkWidth, line.width * 0.6f);
}

TEST(TextEngine, EveryCharacterDrawsItsOwnGlyphEvenWhereTheFaceHasLigatures) {
  // The CJK face joins "fi", "ffi" and "fl" into one glyph; labels draw each letter.
  const TextStyle style = StyleFor("Korean", 40);
  TextEngine& engine = TextEngine::Shared();
  const TextLayout layout = engine.Layout("office fifty flag", style, 0, 0);
  std::vector<GlyphQuad> glyphs;
  engine.Glyphs(layout, style, 1.0f, glyphs);
  // The text has 17 characters, 6 + 5 + 4 letters and two spaces; the spaces give no quad, which
  // leaves 15. A joined "ffi" would lower the count.
  EXPECT_EQ(glyphs.size(), 15u);
  for (size_t i = 1; i < glyphs.size(); ++i) EXPECT_GT(glyphs[i].local.x, glyphs[i - 1].local.x) << i;
}

TEST(TextEngine, GlyphsAreCutToTheRect) {
  // A word wider than a rectangle that must not wrap it is drawn only inside.
  TextStyle style = StyleFor("English", 40, TextAlignment::MiddleLeft);
  TextEngine& engine = TextEngine::Shared();
  const TextLayout layout = engine.Layout("Meowwww", style, 60, 30);
  std::vector<GlyphQuad> glyphs;
  engine.Glyphs(layout, style, 1.0f, glyphs);
  ASSERT_FALSE(glyphs.empty());
  for (const GlyphQuad& g : glyphs) {
    EXPECT_GE(g.local.x, 0);
    EXPECT_GE(g.local.y, 0);
    EXPECT_LE(g.local.x + g.local.width, 60);
    EXPECT_LE(g.local.y + g.local.height, 30);
    // At one pixel per unit the page area must be as wide as the drawn one, so a cut glyph loses
    // part of its picture instead of being squeezed.
    EXPECT_FLOAT_EQ(g.uv.width, g.local.width);
  }
}

}  // namespace
}  // namespace meow
