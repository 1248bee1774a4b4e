/*
 * Feeds small CSV texts to CsvReader::Parse and compares whole tables of rows, then checks that
 * bad quoting is refused with an error that names a line. Parse returns an optional: an empty text
 * is a valid table without rows, while malformed text gives no value and fills the error string if
 * one was passed.
 */
#include "engine/base/CsvReader.h"

#include <gtest/gtest.h>

namespace meow {
namespace {

using Rows = std::vector<CsvReader::Row>;

struct CsvCase {
  // Becomes part of the generated test name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  std::string_view text;
  // A final line break ends the last row and does not open another: "a,b\nc,d\n" gives two rows. A
  // blank line between rows does count, as a row with one empty field.
  Rows rows;
};

class CsvReaderParses : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderParses, Rows) {
  const std::optional<Rows> rows = CsvReader::Parse(GetParam().text);
  // Has to be an ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(rows) << GetParam().text;
  EXPECT_EQ(*rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvReaderParses,
                         ::testing::Values(CsvCase{"Plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
                                           CsvCase{"NoFinalBreak", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
                                           CsvCase{"Crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
                                           CsvCase{"BomSkipped", "\xEF\xBB\xBFkey,English\n", {{"key", "English"}}},
                                           CsvCase{"QuotedComma", "k,\"a, b\"\n", {{"k", "a, b"}}},
                                           CsvCase{"DoubledQuote", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}},
                                           CsvCase{"QuotedLineBreaks",
                                                   "k,\"one\ntwo\r\nthree\"\nz,y",
                                                   {{"k", "one\ntwo\r\nthree"}, {"z", "y"}}},
                                           CsvCase{"EmptyFields", ",,\n\"\",x,\n", {{"", "", ""}, {"", "x", ""}}},
                                           CsvCase{"TrailingComma", "a,", {{"a", ""}}},
                                           CsvCase{"EmptyLineIsOneEmptyField", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
                                           CsvCase{"LoneCarriageReturnIsText", "a\rb,c\n", {{"a\rb", "c"}}},
                                           CsvCase{"QuotedFieldThenCrlfAtEnd", "\"x\"\r\n", {{"x"}}},
                                           CsvCase{"Korean", "k,고양이,猫\n", {{"k", "고양이", "猫"}}},
                                           CsvCase{"Empty", "", {}}),
                         [](const ::testing::TestParamInfo<CsvCase>& param) { return param.param.name; });

TEST(CsvReaderRejects, MalformedText) {
  // In the last text the two quotes after a read as one literal quote, so the field is still open
  // when the text ends.
  for (const std::string_view text : {
           std::string_view("k,\"unterminated\n"),
           std::string_view("k,\"closed\"junk\n"),
           std::string_view("k,in\"side\n"),
           std::string_view("\"a\"\"\n"),
       }) {
    std::string error;
    EXPECT_FALSE(CsvReader::Parse(text, &error)) << text;
    EXPECT_NE(error.find("line "), std::string::npos) << text;
  }
}

TEST(CsvReaderRejects, ReportsLineOfUnterminatedQuote) {
  std::string error;
  EXPECT_FALSE(CsvReader::Parse("a,b\nc,d\ne,\"open\nmore\n", &error));
  EXPECT_EQ(error.rfind("line 3", 0), 0u) << error;
}

}  // namespace
}  // namespace meow
