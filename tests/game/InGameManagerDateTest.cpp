/*
 * Checks how InGameManager::SetDate records the dates of a start and decides whether a new day has
 * begun. The clock is set by hand, SetDate is called, and the stored texts are read back through
 * XMLManager. A later start is measured against the stored PrevDateTime by elapsed time, not by
 * calendar day, and then replaces it, so one start is the base for the next. That rule applies
 * only while getDailyReward is true, and the first start leaves it false.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../data/DataTestEnv.h"
#include "data/XMLManager.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/DateTimeText.h"
#include "game/InGameManager.h"
#include "services/Clock.h"

namespace meow {
namespace {

constexpr LocalDateTime kFirstStart{2026, 12, 23, 16, 6, 43};

class InGameManagerDateTest : public ::testing::Test {
 protected:
  InGameManagerDateTest() {
    // Set before the objects are made, so nothing they do on creation can depend on the machine's
    // time.
    Clock::SetNow(kFirstStart);
    xml = GameObject::Create("Data")->AddComponent<XMLManager>();
    game = GameObject::Create("Game")->AddComponent<InGameManager>();
  }
  // The set time would outlast the fixture, so the system clock is put back for later tests.
  ~InGameManagerDateTest() override { Clock::UseSystemClock(); }
  void SetUp() override { ASSERT_TRUE(test::DataTestEnv::Start(*xml)); }

  std::string Stored(const char* name) { return xml->LoadUserDateTime(name); }

  test::DataTestEnv env;
  Engine engine;
  XMLManager* xml = nullptr;
  InGameManager* game = nullptr;
};

TEST_F(InGameManagerDateTest, FirstEverStartWritesTheSameTextThriceAndMarksTheInstall) {
  LogCapture log;
  // Checked beforehand, so that the 1 read below can only come from SetDate.
  ASSERT_FALSE(Preferences::HasKey("IsNew"));
  game->SetDate();
  const std::string text = "2026-12-23 16:06:43";
  EXPECT_EQ(Stored("FirstDateTime"), text);
  EXPECT_EQ(Stored("PrevDateTime"), text);
  EXPECT_EQ(Stored("StartDateTime"), text);
  EXPECT_EQ(game->firstDateTime, text);
  // The first day is new but is not counted; the count grows only on a later new day.
  EXPECT_EQ(xml->LoadUserDayCount(), 0);
  EXPECT_TRUE(game->newToday);
  EXPECT_TRUE(game->firstDay);
  EXPECT_FALSE(game->getDailyReward);
  EXPECT_EQ(Preferences::GetInt("IsNew", 0), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "xml에 저장된 첫 dateTime" + text));
}

// A clock outside the years the user file can hold (an edited clock, or
// one run on past 9999) stores nothing the next start could not read.
TEST_F(InGameManagerDateTest, DatesTheReaderCannotReadBackAreRefused) {
  // One second past the end of 9999 needs a year of five digits, and one second before year 1
  // falls in year 0.
  const LocalDateTime clocks[] = {LocalDateTime{9999, 12, 31, 23, 59, 59}.AddSeconds(1),
                                  LocalDateTime{1, 1, 1, 0, 0, 0}.AddSeconds(-1)};
  for (const LocalDateTime& clock : clocks) {
    SCOPED_TRACE(DateTimeText::Format(clock));
    Clock::SetNow(clock);
    LogCapture log;
    game->SetDate();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not read back"));
    for (const char* name : {"FirstDateTime", "PrevDateTime", "StartDateTime"}) EXPECT_EQ(Stored(name), "") << name;
  }
  // A refused start leaves nothing behind, so the next call with a good clock still acts as the
  // first start.
  Clock::SetNow(kFirstStart);
  game->SetDate();
  EXPECT_EQ(Stored("FirstDateTime"), "2026-12-23 16:06:43");
}

// One later start and what SetDate must decide about it. The stored day count is 4 beforehand, so
// a dayCount of 5 means that a new day was counted.
struct LaterStart {
  const char* name;
  const char* storedPrev;    // null: the text the first start wrote
  int64_t secondsLater;      // after the first start
  bool newToday;
  int dayCount;
  bool warns;
};

void PrintTo(const LaterStart& c, std::ostream* out) { *out << c.name; }

class NewDayRuleTest : public InGameManagerDateTest, public ::testing::WithParamInterface<LaterStart> {};

TEST_P(NewDayRuleTest, DecidesTheNewDayFromThePreviousStart) {
  const LaterStart& c = GetParam();
  // This first start writes all three dates; the count and, where the case gives one, the previous
  // date are then overwritten to build the state under test.
  game->SetDate();
  ASSERT_TRUE(xml->SaveUserDayCount(4));
  if (c.storedPrev) {
    ASSERT_TRUE(xml->SaveUserDateTime("PrevDateTime", c.storedPrev));
  }
  // The first start left this false, and with false each later start would be new, which would
  // hide the rule.
  game->getDailyReward = true;  // a later process starts with the scene's value
  const LocalDateTime now = kFirstStart.AddSeconds(c.secondsLater);
  Clock::SetNow(now);
  // The log and the write count begin only here, so messages and writes of the setup do not enter
  // the checks.
  LogCapture log;
  const uint64_t writes = AtomicFile::WriteCount(xml->userDataPath);

  game->SetDate();

  // The start's times go in one write; a new day's count in one more.
  EXPECT_EQ(AtomicFile::WriteCount(xml->userDataPath) - writes, c.newToday ? 2u : 1u);
  EXPECT_EQ(game->newToday, c.newToday);
  EXPECT_EQ(xml->LoadUserDayCount(), c.dayCount);
  // Now replaces the previous date even after a clock set back or an unreadable text, so the next
  // start has a readable base.
  EXPECT_EQ(Stored("PrevDateTime"), DateTimeText::Format(now));
  EXPECT_EQ(Stored("StartDateTime"), DateTimeText::Format(now));
  EXPECT_EQ(Stored("FirstDateTime"), "2026-12-23 16:06:43");
  EXPECT_EQ(game->startDateTime, DateTimeText::Format(now));
  EXPECT_EQ(log.Contains(LogLevel::Warning, "cannot be read"), c.warns);
  EXPECT_FALSE(game->getADCoins);
}

// The limit of 24 hours is inclusive: 82800 s is not a new day, 86400 s is. A negative gap is not
// new even at 49 hours, so the size of the gap alone does not decide. An unreadable or empty text
// warns and is not new, even 72 hours on.
INSTANTIATE_TEST_SUITE_P(
    Starts, NewDayRuleTest,
    ::testing::Values(LaterStart{"After23Hours", nullptr, 23 * 3600, false, 4, false},
                      LaterStart{"After25Hours", nullptr, 25 * 3600, true, 5, false},
                      LaterStart{"ExactlyOneDay", nullptr, 24 * 3600, true, 5, false},
                      LaterStart{"ClockSetBack", nullptr, -5 * 3600, false, 4, false},
                      LaterStart{"ClockSetBackTwoDays", nullptr, -49 * 3600, false, 4, false},
                      LaterStart{"RegionalPreviousForm", "12/23/2026 4:06:43 PM", 25 * 3600, true, 5, false},
                      LaterStart{"KoreanPreviousForm", "2026. 12. 23. 오후 4:06:43", 23 * 3600, false, 4, false},
                      LaterStart{"UnreadablePrevious", "sometime last week", 72 * 3600, false, 4, true},
                      LaterStart{"EmptyPrevious", "", 72 * 3600, false, 4, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(InGameManagerDateTest, WithoutDailyRewardEveryLaterStartIsNewAndCountsNothing) {
  game->SetDate();  // clears getDailyReward
  // The gaps are 1, 30 and 2 hours, so only the second passes a day, yet all three starts are new.
  for (int64_t hours : {1, 30, 2}) {
    Clock::Advance(hours * 3600);
    game->SetDate();
    EXPECT_TRUE(game->newToday);
    EXPECT_EQ(xml->LoadUserDayCount(), 0);
  }
  EXPECT_TRUE(game->firstDay);  // never cleared in this process
}

TEST_F(InGameManagerDateTest, TwoStartsTwentyHoursApartAcrossMidnightAreNotANewDay) {
  Clock::SetNow({2026, 12, 23, 8, 0, 0});
  game->SetDate();
  game->getDailyReward = true;
  // From 08:00 to 04:00 is 16 + 4 = 20 hours; a comparison of calendar dates would call this a new
  // day.
  Clock::SetNow({2026, 12, 24, 4, 0, 0});
  game->SetDate();
  EXPECT_FALSE(game->newToday);
}

TEST_F(InGameManagerDateTest, LoadAllSettingReadsTheCoinBalance) {
  ASSERT_TRUE(xml->SaveUserCoinsAdd(0, 321));
  // Read back instead of taken as 321, since the test data may hold a balance of its own.
  const int expected = xml->LoadUserCoins(0);
  game->LoadAllSetting();
  EXPECT_EQ(game->coins, expected);
  // A stored first date shows that LoadAllSetting also records the dates of the start.
  EXPECT_FALSE(Stored("FirstDateTime").empty());
}

}  // namespace
}  // namespace meow
