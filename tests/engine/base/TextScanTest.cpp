/*
 * Pins down the edge cases of trimming text and of turning text into numbers.
 */
#include "engine/base/TextScan.h"

#include <gtest/gtest.h>

namespace meow {
namespace {

TEST(TextScanTest, TrimDropsSpacesTabsAndLineBreaksAtBothEndsOnly) {
  EXPECT_EQ(TextScan::Trim(" \t\r\n a b \r\n\t "), "a b");
  EXPECT_EQ(TextScan::Trim(" \t\r\n"), "");
  EXPECT_EQ(TextScan::Trim("x"), "x");
}

TEST(TextScanTest, NumberReadsOnlyTheWholeText) {
  struct Case {
    std::string_view text;
    std::optional<int> expected;
  };
  // Number yields no value unless the text is a number from end to end: spaces, trailing letters
  // and a leading plus are refused, and so is 99999999999, which does not fit in a 32-bit int.
  for (const Case& c : {Case{"42", 42}, Case{"-7", -7}, Case{"", std::nullopt}, Case{" 1", std::nullopt},
                        Case{"1 ", std::nullopt}, Case{"1x", std::nullopt}, Case{"+1", std::nullopt},
                        Case{"99999999999", std::nullopt}}) {
    EXPECT_EQ(TextScan::Number<int>(c.text), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(TextScan::Number<float>("1.5"), 1.5f);
  EXPECT_EQ(TextScan::Number<float>("2"), 2.0f);
  EXPECT_EQ(TextScan::Number<float>("1.5."), std::nullopt);
}

}  // namespace
}  // namespace meow
