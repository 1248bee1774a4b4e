/*
 * Runs a table of format strings through CompositeFormat and compares both the text and whether a
 * warning was logged. Items pick arguments by index, D pads integers with zeros, and doubled
 * braces stand for one brace. An item that cannot be read stays in the output as written and costs
 * a warning, while an unknown format on a readable item falls back to plain text silently.
 */
#include "engine/base/CompositeFormat.h"
#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace meow {
namespace {

struct FormatCase {
  std::string_view format;
  std::vector<FormatArg> args;
  std::string_view expected;
  // Whether a warning containing "CompositeFormat" is expected. {0:D999} gives "1" without one, so
  // an unusable width is not a malformed item.
  bool warns;
};

TEST(CompositeFormat, Table) {
  const FormatCase cases[] = {
      {"{0:D2} : {1:D2}", {0, 3}, "00 : 03", false},
      {"{0:D2} : {1:D2}", {12, 345}, "12 : 345", false},
      {"{0:D3}", {-5}, "-005", false},
      {"{0:d2}", {7}, "07", false},
      {"{0:D}", {42}, "42", false},
      {"{0}", {std::numeric_limits<long long>::min()}, "-9223372036854775808", false},
      {"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615", false},
      {"{0:D2}", {std::size_t{3}}, "03", false},
      {"Slot {0}", {4}, "Slot 4", false},
      {"{1}{0}{1}", {"a", "b"}, "bab", false},
      {"{0} and {0}", {"x"}, "x and x", false},
      {"{0:D2}", {"text"}, "text", false},  // D on a text: the text
      {"{0}", {0.5f}, "0.5", false},
      {"{0}", {1e-7f}, "0.0000001", false},
      {"{0:X4}", {255}, "255", false},  // unknown format: plain text
      {"{{0}} {0}", {1}, "{0} 1", false},
      {"no items", {1}, "no items", false},
      {"", {}, "", false},
      // Malformed items stay as written.
      {"{1}", {"only one"}, "{1}", true},
      {"{0", {1}, "{0", true},
      {"0}", {1}, "0}", true},
      {"{}", {1}, "{}", true},
      {"{x}", {1}, "{x}", true},
      {"{-1}", {1}, "{-1}", true},
      {"{99999999999999999999}", {1}, "{99999999999999999999}", true},
      {"{0:D999}", {1}, "1", false},
      {"{{0} {0}", {7}, "{0} 7", true},  // the lone "}" after 0
      {"{ {0}", {7}, "{ 7", true},
      {"{0}{", {7}, "7{", true},
  };
  for (const FormatCase& c : cases) {
    // A new capture for each row, so a warning from one row cannot satisfy the check of the next.
    LogCapture log;
    EXPECT_EQ(CompositeFormat(c.format, c.args), c.expected) << c.format;
    EXPECT_EQ(log.Contains(LogLevel::Warning, "CompositeFormat"), c.warns) << c.format;
  }
}

}  // namespace
}  // namespace meow
