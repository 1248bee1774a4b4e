/*
 * Checks how Log passes messages to its sinks and to stderr. Sinks are registered in static state
 * and hear messages until removed by id, a LogCapture hears them only while it lives, and the
 * console level limits what is printed but not what a capture records.
 */
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace meow {
namespace {

TEST(Log, CaptureRecordsLevelsInOrder) {
  LogCapture log;
  Log::Info("아이템 획득!");
  Log::Warning("low");
  Log::Error("bad");
  const std::vector<LogEntry> entries = log.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].level, LogLevel::Info);
  EXPECT_EQ(entries[0].text, "아이템 획득!");
  EXPECT_EQ(entries[1].level, LogLevel::Warning);
  EXPECT_EQ(entries[2].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "획득"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "획득"));
}

// The console shows warnings and errors unless its level is lowered to
// take the debug lines too.
TEST(Log, ConsoleShowsWarningsAndUpUnlessVerbose) {
  struct Case {
    LogLevel lowest;
    bool infoShown;
  };
  for (const Case& c : {Case{LogLevel::Warning, false}, Case{LogLevel::Info, true}}) {
    Log::SetConsoleLevel(c.lowest);
    // Must be paired with GetCapturedStderr below, since gtest allows only one stderr capture at a
    // time.
    testing::internal::CaptureStderr();
    Log::Info("링크파트가 널");
    Log::Warning("low");
    Log::Error("bad");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("[Info] 링크파트가 널") != std::string::npos, c.infoShown);
    EXPECT_NE(printed.find("[Warning] low"), std::string::npos);
    EXPECT_NE(printed.find("[Error] bad"), std::string::npos);
  }
  // The level is shared by the whole process; a later test that expects Warning, as LogFileTest
  // does, would fail if Info were left set.
  Log::SetConsoleLevel(LogLevel::Warning);
}

TEST(Log, RemovedSinkAndEndedCaptureHearNothing) {
  std::vector<std::string> heard;
  const int id = Log::AddSink([&heard](LogLevel, std::string_view text) { heard.emplace_back(text); });
  {
    LogCapture inner;
    Log::Info("one");
    EXPECT_EQ(inner.Entries().size(), 1u);
  }
  LogCapture outer;
  Log::RemoveSink(id);
  Log::Info("two");
  EXPECT_EQ(heard, std::vector<std::string>{"one"});
  ASSERT_EQ(outer.Entries().size(), 1u);
  EXPECT_EQ(outer.Entries()[0].text, "two");
}

TEST(Log, SinkMayLogAndRemoveItself) {
  LogCapture log;
  int id = 0;
  // Takes id by reference because AddSink returns it only after the lambda is built. Both calls
  // inside re-enter Log during delivery, so delivery must not hold a lock they need or walk a list
  // the removal invalidates.
  id = Log::AddSink([&id](LogLevel, std::string_view text) {
    if (text == "trigger") {
      Log::RemoveSink(id);
      Log::Warning("from sink");
    }
  });
  Log::Info("trigger");
  Log::Info("trigger");
  // The two triggers and one warning. Had the sink stayed registered, the second trigger would
  // have made it four.
  EXPECT_EQ(log.Entries().size(), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "from sink"));
}

}  // namespace
}  // namespace meow
