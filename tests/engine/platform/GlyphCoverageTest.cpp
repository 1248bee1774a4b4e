/*
 * Checks that the font picked for a language can really draw that language's sample characters.
 * Each character is laid out alone through the shared TextEngine, its alpha is copied out of the
 * glyph page, and the copies are gathered in a set, so a character that is blank or looks like
 * another one fails. A separate test asks a Latin face for a Hangul syllable to prove that
 * Provides can answer no.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/platform/FontLocator.h"
#include "engine/platform/TextEngine.h"
#include "engine/platform/Utf8.h"

namespace meow {
namespace {

struct CoverageCase {
  const char* language;
  const char* sample;
};

class GlyphCoverage : public ::testing::TestWithParam<CoverageCase> {};

// The coverage of one character alone, read from its glyph page; a missing
// glyph would come out as the same .notdef box for every character.
std::vector<uint8_t> Raster(const TextStyle& style, char32_t c) {
  TextEngine& engine = TextEngine::Shared();
  const TextLayout layout = engine.Layout(Utf8::Encode(std::u32string(1, c)), style, 80, 80);
  std::vector<GlyphQuad> glyphs;
  engine.Glyphs(layout, style, 1.0f, glyphs);
  std::vector<uint8_t> alpha;
  for (const GlyphQuad& g : glyphs) {
    // The quad holds its page weakly. A page that is gone yields an empty raster, which then fails
    // the ink check in the test.
    const auto page = g.page.lock();
    if (!page) return {};
    const auto& pixels = page->Pixels();
    for (int y = 0; y < static_cast<int>(g.uv.height); ++y) {
      for (int x = 0; x < static_cast<int>(g.uv.width); ++x) {
        // uv is used in page pixels here, not as a 0 to 1 fraction. With uv at (10, 2) on a page
        // 256 wide, x = 3 and y = 1 give 3 * 256 + 13 = 781, so the alpha byte is at 781 * 4 + 3 =
        // 3127.
        const size_t at = static_cast<size_t>((static_cast<int>(g.uv.y) + y) * page->Width() + static_cast<int>(g.uv.x) + x);
        alpha.push_back(pixels[at * 4 + 3]);
      }
    }
  }
  return alpha;
}

TEST_P(GlyphCoverage, EveryCharacterHasItsOwnRealGlyph) {
  const CoverageCase c = GetParam();
  auto face = FontLocator::ForLanguage(c.language);
  ASSERT_TRUE(face) << "no font for " << c.language;
  TextStyle style;
  style.face = *face;
  style.fontSize = 48;
  style.alignment = TextAlignment::MiddleCenter;
  // A sample must not repeat a character: the repeat would add an equal raster, leaving the set
  // smaller than the sample.
  std::set<std::vector<uint8_t>> rasters;
  const std::u32string codePoints = Utf8::Decode(c.sample);
  for (char32_t cp : codePoints) {
    EXPECT_TRUE(TextEngine::Shared().Provides(*face, cp)) << c.language << " U+" << std::hex << uint32_t(cp);
    const auto raster = Raster(style, cp);
    int inked = 0;
    for (uint8_t a : raster) inked += a > 128;
    EXPECT_GT(inked, 20) << "blank glyph U+" << std::hex << uint32_t(cp);
    rasters.insert(raster);
  }
  EXPECT_EQ(rasters.size(), codePoints.size()) << "some characters drew the same picture (a box?)";
}

INSTANTIATE_TEST_SUITE_P(Languages, GlyphCoverage,
                         ::testing::Values(CoverageCase{"Korean", "가나다라마바사한국어고양이옷"},
                                           CoverageCase{"Japanese", "あいうえおカタナ漢字猫服装"},
                                           CoverageCase{"English", "AaBbQqZz09"}));

TEST(GlyphCoverage, LatinFaceReportsMissingHangul) {
  // The check above can fail: a face without Hangul says so.
  auto latin = FontLocator::ForLanguage("English");
  ASSERT_TRUE(latin);
  EXPECT_FALSE(TextEngine::Shared().Provides(*latin, U'한'));
}

}  // namespace
}  // namespace meow
