/*
 * Checks that ParseInt accepts a whole string of decimal digits with an optional minus sign,
 * within the range of int, and gives an empty result for anything else, including spaces, a plus
 * sign and overflow.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/XmlValue.h"

namespace meow {
namespace {

TEST(XmlValueTest, ParseIntTakesPlainDecimalIntegersOnly) {
  struct Case {
    std::string text;
    std::optional<int> value;
  };
  // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
  // int.
  const Case cases[] = {
      {"0", 0},
      {"12", 12},
      {"007", 7},
      {"-1", -1},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1a", std::nullopt},
      {"--1", std::nullopt},
      {"1.0", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XmlValue::ParseInt(c.text), c.value) << "\"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace meow
