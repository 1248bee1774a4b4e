/*
 * Checks that FloatText::Format writes plain decimal text which Parse turns back into the same
 * float, that this text is as short as possible, and that Parse accepts a string only if all of it
 * is one finite number.
 */
#include "engine/base/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace meow {
namespace {

TEST(FloatText, AwkwardValuesRoundTripWithoutExponent) {
  // 16777217 is 2^24 + 1, which a float cannot hold, so that literal is already 16777216 when it
  // gets here.
  const float values[] = {
      0.1f,
      1e-7f,
      3.4e38f,
      -0.0f,
      0.0f,
      1.0f,
      -1.5f,
      0.3f,
      2.0f / 3.0f,
      16777217.0f,
      123456.789f,
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::epsilon(),
      std::nextafter(1.0f, 2.0f),
  };
  for (const float value : values) {
    const std::string text = FloatText::Format(value);
    EXPECT_EQ(text.find_first_of("eE,"), std::string::npos) << text;
    const std::optional<float> back = FloatText::Parse(text);
    ASSERT_TRUE(back) << text;
    // Compares bits because == holds -0 and 0 equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(value)) << text;
  }
}

TEST(FloatText, ShortestText) {
  EXPECT_EQ(FloatText::Format(0.1f), "0.1");
  EXPECT_EQ(FloatText::Format(1e-7f), "0.0000001");
  EXPECT_EQ(FloatText::Format(-0.0f), "-0");
  EXPECT_EQ(FloatText::Format(2.0f), "2");
  EXPECT_EQ(FloatText::Format(-12.25f), "-12.25");
  // All 39-digit texts are equally short; the exact value is the nearest.
  EXPECT_EQ(FloatText::Format(3.4e38f), "339999995214436424907732413799364296704");
  EXPECT_EQ(FloatText::Format(16777216.0f), "16777216");
}

TEST(FloatText, ParseAcceptsNumbersOnly) {
  // Parse takes more than Format writes: exponents and a missing leading zero are read too.
  EXPECT_EQ(FloatText::Parse("1e-7"), 1e-7f);
  EXPECT_EQ(FloatText::Parse("-0.5"), -0.5f);
  EXPECT_EQ(FloatText::Parse(".5"), 0.5f);
  // 1e39 lies above the largest float, about 3.4e38, and is refused instead of becoming infinity.
  for (const char* bad : {"", " 1", "1 ", "1,5", "0.5x", "+1", "nan", "inf", "-inf", "1e39", "--1", "."})
    EXPECT_FALSE(FloatText::Parse(bad)) << bad;
}

}  // namespace
}  // namespace meow
