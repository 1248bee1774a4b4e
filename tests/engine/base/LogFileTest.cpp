#include "engine/base/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "support/TextFile.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

// The file keeps every level, the debug lines included, whatever the console shows.
TEST(LogFileTest, KeepsEveryLevelWhileTheConsoleShowsWarningsAndUp) {
  test::TempDir dir{"meow-logfile"};
  const fs::path path = dir.Path() / "logs" / "meowdrobe.log";
  EXPECT_EQ(Log::ConsoleLevel(), LogLevel::Warning);
  {
    auto file = LogFile::Open(path);
    ASSERT_NE(file, nullptr);
    Log::Info("아이템 획득!");
    Log::Warning("low");
    Log::Error("bad");
  }
  Log::Info("after the file closed");
  const std::string text = test::ReadText(path);
  EXPECT_NE(text.find("[Info] 아이템 획득!\n"), std::string::npos);
  EXPECT_NE(text.find("[Warning] low\n"), std::string::npos);
  EXPECT_NE(text.find("[Error] bad\n"), std::string::npos);
  EXPECT_EQ(text.find("after the file closed"), std::string::npos);
}

// Past its size the file moves to ".1" and starts again; neither grows past
// the limit, and a second run appends to the file it finds.
TEST(LogFileTest, RotatesAtItsSizeLimit) {
  test::TempDir dir{"meow-logfile"};
  const fs::path path = dir.Path() / "meowdrobe.log";
  constexpr std::uintmax_t limit = 4096;
  const std::string message(100, 'x');
  for (int run = 0; run < 2; ++run) {
    auto file = LogFile::Open(path, limit);
    ASSERT_NE(file, nullptr);
    for (int i = 0; i < 100; ++i) Log::Info(message + " " + std::to_string(run) + "/" + std::to_string(i));
  }
  ASSERT_TRUE(fs::exists(LogFile::RotatedPath(path)));
  EXPECT_LE(fs::file_size(path), limit);
  EXPECT_LE(fs::file_size(LogFile::RotatedPath(path)), limit);
  EXPECT_NE(test::ReadText(path).find(message + " 1/99\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(path.string() + ".2"));
}

}  // namespace
}  // namespace meow
