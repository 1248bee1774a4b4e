/*
 * Pins down the date text of the game: Format writes one fixed form, while Parse also reads
 * regional forms and gives nullopt for text that is no real date and time. A table of cases drives
 * the parsing. The last test checks the second arithmetic of LocalDateTime, which counts from the
 * start of 1970.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "game/DateTimeText.h"

namespace meow {
namespace {

TEST(DateTimeTextTest, WritesTheFixedForm) {
  // Fields of one digit are padded to two places, and Parse must give back the same six fields.
  EXPECT_EQ(DateTimeText::Format({2026, 12, 3, 4, 6, 9}), "2026-12-03 04:06:09");
  EXPECT_EQ(DateTimeText::Parse("2026-12-03 04:06:09"), (LocalDateTime{2026, 12, 3, 4, 6, 9}));
}

struct ParseCase {
  const char* text;
  std::optional<LocalDateTime> expected;
};

// The text cannot be a test name (spaces, Korean); it is printed where the case is named.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class DateTimeParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateTimeParseTest, ReadsRegionalFormsAndRejectsOthers) {
  EXPECT_EQ(DateTimeText::Parse(GetParam().text), GetParam().expected) << GetParam().text;
}

// Shared by the cases that spell this one moment differently; 4 PM becomes hour 4 + 12 = 16.
constexpr LocalDateTime kAfternoon{2026, 12, 23, 16, 6, 43};

// Hour 12 is special: 12 AM gives 0 and 12 PM stays 12. With slashes, 12/23/2026 is read month
// first and 23/12/2026 day first, as 23 cannot be a month. Absent seconds count as 0, but an
// absent time, 30 February, hour 24, hour 13 with PM and a five-digit year are refused.
INSTANTIATE_TEST_SUITE_P(
    Forms, DateTimeParseTest,
    ::testing::Values(ParseCase{"2026-12-23 16:06:43", kAfternoon},
                      ParseCase{"12/23/2026 4:06:43 PM", kAfternoon},
                      ParseCase{"12/23/2026 12:06:43 AM", LocalDateTime{2026, 12, 23, 0, 6, 43}},
                      ParseCase{"12/23/2026 12:06:43 PM", LocalDateTime{2026, 12, 23, 12, 6, 43}},
                      ParseCase{"2026. 12. 23. 오후 4:06:43", kAfternoon},
                      ParseCase{"2026. 12. 23. 오전 4:06:43", LocalDateTime{2026, 12, 23, 4, 6, 43}},
                      ParseCase{"2026/12/23 16:06:43", kAfternoon},
                      ParseCase{"23.12.2026 16:06:43", kAfternoon},
                      ParseCase{"23/12/2026 16:06:43", kAfternoon},
                      ParseCase{"2026-12-23T16:06", LocalDateTime{2026, 12, 23, 16, 6, 0}},
                      ParseCase{"", std::nullopt},
                      ParseCase{"yesterday", std::nullopt},
                      ParseCase{"2026-02-30 10:00:00", std::nullopt},
                      ParseCase{"2026-12-23 24:00:00", std::nullopt},
                      ParseCase{"12/23/2026 13:06:43 PM", std::nullopt},
                      ParseCase{"2026-12-23", std::nullopt},
                      ParseCase{"2026-12-23 16:06:43 PM PM", std::nullopt},
                      ParseCase{"99999-12-23 16:06:43", std::nullopt}));

TEST(LocalDateTimeTest, SecondsCountAcrossMonthYearAndLeapDays) {
  const LocalDateTime leap{2028, 2, 28, 23, 0, 0};
  // 2028 is a leap year, so 25 hours after 23:00 on 28 February is the end of the 29th.
  EXPECT_EQ(leap.AddSeconds(3600 * 25), (LocalDateTime{2028, 3, 1, 0, 0, 0}));
  const LocalDateTime newYear{2026, 12, 31, 23, 59, 59};
  EXPECT_EQ(newYear.AddSeconds(1), (LocalDateTime{2027, 1, 1, 0, 0, 0}));
  EXPECT_EQ(newYear.AddSeconds(1).AddSeconds(-1), newYear);
  EXPECT_EQ((LocalDateTime{1970, 1, 1, 0, 0, 0}).ToSeconds(), 0);
  // The count runs on below zero without a gap: the last second of 1969 is -1.
  EXPECT_EQ((LocalDateTime{1969, 12, 31, 23, 59, 59}).ToSeconds(), -1);
}

}  // namespace
}  // namespace meow
