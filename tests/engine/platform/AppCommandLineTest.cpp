/*
 * Starts the built game as a child process and judges it from outside, by exit code, printed text
 * and the files it leaves. RunGame builds the shell command and collects the output in a log file.
 * The tests expect code 0 for a script that ran through and 2 for a start that was refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppRun.h"
#include "TempPath.h"

namespace meow {
namespace {

// environment goes in front of the command as NAME='value', so it applies to this one run. args is
// pasted in unquoted for the shell to split, so callers quote paths themselves. Returns the exit
// code, or -1 when the child did not exit normally.
int RunGame(const std::string& args, const std::filesystem::path& log, const std::string& environment = "") {
  const std::string command = environment + " '" + test::GameBinary().string() + "' " + args + " > '" +
                              log.string() + "' 2>&1 < /dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AppCommandLine : public ::testing::TestWithParam<const char*> {};

TEST_P(AppCommandLine, RejectsBadOptionsWithUsage) {
  // Without this check a missing binary would show up only as the shell's exit code 127.
  ASSERT_TRUE(std::filesystem::exists(test::GameBinary()));
  const auto log = test::TempPath("meow_cli_log.txt");
  EXPECT_EQ(RunGame(GetParam(), log), 2) << GetParam();
  EXPECT_NE(test::ReadText(log).find("usage: meowdrobe"), std::string::npos);
  std::filesystem::remove(log);
}

// Each string is the argument list of one run, for example with month 13 in the date or with
// --script lacking its file name.
INSTANTIATE_TEST_SUITE_P(Bad, AppCommandLine,
                         ::testing::Values("--headless --bogus", "--headless --fresh",  // --fresh needs --data-dir
                                           "--headless --now 2024-13-01T00:00:00", "--headless --now tomorrow",
                                           "--headless --script", "--headless one.png two.png",
                                           "--headless --first-frame-exit"));

TEST(AppRun, FreshEmptiesTheDataFolderAndAnUnreadableScriptFails) {
  ASSERT_TRUE(std::filesystem::exists(test::GameBinary()));
  const auto dir = test::TempPath("meow_cli_fresh");
  std::filesystem::create_directories(dir / "data/XML");
  std::ofstream(dir / "data/XML/old.xml") << "<old/>";
  std::ofstream(dir / "quit.txt") << "quit\n";
  const std::string common = "--headless --scene DemoScene --data-dir '" + (dir / "data").string() + "'";
  EXPECT_EQ(RunGame(common + " --script '" + (dir / "quit.txt").string() + "'", dir / "log1"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "data/XML/old.xml"));  // kept without --fresh
  EXPECT_EQ(RunGame(common + " --fresh --now 2024-02-29T23:59:58 --script '" + (dir / "quit.txt").string() + "'",
                    dir / "log2"),
            0);
  EXPECT_FALSE(std::filesystem::exists(dir / "data/XML/old.xml"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
  EXPECT_EQ(RunGame(common + " --script '" + (dir / "missing.txt").string() + "'", dir / "log3"), 2);
  std::filesystem::remove_all(dir);
}

// With no font installed every text would be invisible: the game says what
// is missing and does not start.
TEST(AppRun, NoFontStopsTheStartWithAClearMessage) {
  ASSERT_TRUE(std::filesystem::exists(test::GameBinary()));
  const auto dir = test::TempPath("meow_cli_nofont");
  std::filesystem::create_directories(dir);
  // This configuration names a cache but no font folder, so fontconfig has no fonts to offer.
  std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?><fontconfig><cachedir>" << (dir / "cache").string()
                                    << "</cachedir></fontconfig>";
  std::ofstream(dir / "quit.txt") << "quit\n";
  const std::string args = "--headless --scene DemoScene --data-dir '" + (dir / "data").string() + "' --script '" +
                           (dir / "quit.txt").string() + "'";
  // The control run: the same arguments succeed with the normal fonts, so the 2 below points to
  // the font setting.
  EXPECT_EQ(RunGame(args, dir / "with-fonts"), 0);
  EXPECT_EQ(RunGame(args, dir / "no-fonts", "FONTCONFIG_FILE='" + (dir / "fonts.conf").string() + "'"), 2);
  const std::string printed = test::ReadText(dir / "no-fonts");
  EXPECT_NE(printed.find("no font"), std::string::npos) << printed;
  EXPECT_NE(printed.find("scripts/setup.sh"), std::string::npos) << printed;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace meow
