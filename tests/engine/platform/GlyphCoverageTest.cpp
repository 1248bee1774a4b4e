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

// Renders one character alone; a missing glyph would come out as the same
// .notdef box for every character.
std::vector<uint8_t> Raster(const TextStyle& style, char32_t c) {
  TextEngine& engine = TextEngine::Shared();
  const TextLayout layout = engine.Layout(Utf8::Encode(std::u32string(1, c)), style, 80, 80);
  return engine.Render(layout, style, 1.0f).pixels;
}

TEST_P(GlyphCoverage, EveryCharacterHasItsOwnRealGlyph) {
  const CoverageCase c = GetParam();
  auto face = FontLocator::ForLanguage(c.language);
  ASSERT_TRUE(face) << "no font for " << c.language;
  TextStyle style;
  style.face = *face;
  style.fontSize = 48;
  style.alignment = TextAlignment::MiddleCenter;
  std::set<std::vector<uint8_t>> rasters;
  const std::u32string codePoints = Utf8::Decode(c.sample);
  for (char32_t cp : codePoints) {
    EXPECT_TRUE(TextEngine::Shared().Provides(*face, cp)) << c.language << " U+" << std::hex << uint32_t(cp);
    const auto raster = Raster(style, cp);
    int inked = 0;
    for (size_t i = 3; i < raster.size(); i += 4) inked += raster[i] > 128;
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
