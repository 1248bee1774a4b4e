/*
 * Checks that a file is replaced whole or not at all, with its writes counted by path. Each test
 * works in its own temporary folder and counts the entries there to find leftovers. A fault
 * injector, shared by the whole class, makes a chosen step fail; the parameterized test at the end
 * does this for every step of a write.
 */
#include "engine/base/AtomicFile.h"
#include "engine/base/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace meow {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  // The injector is static, so one left in place would make later tests fail.
  void TearDown() override { AtomicFile::SetFaultInjector(nullptr); }

  // Counts every entry in the folder, temporary files included; the empty braces stand for the end
  // iterator.
  size_t FileCount() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir.Path()), {})); }

  test::TempDir dir;
  fs::path target = dir.Path() / "User.xml";
};

TEST_F(AtomicFileTest, WritesAndReadsBackExactBytes) {
  // The length is given because the text holds a zero byte, where a plain literal would end: 5 + 1
  // + 4 + 2 + 3 = 15.
  const std::string bytes("first\0line\r\n\xEA\xB3\xA0", 15);
  ASSERT_TRUE(AtomicFile::Write(target, bytes));
  EXPECT_EQ(AtomicFile::ReadAll(target), bytes);
  ASSERT_TRUE(AtomicFile::Write(target, "shorter"));
  EXPECT_EQ(AtomicFile::ReadAll(target), "shorter");
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicFileTest, CountsTheWritesOfEachFileByItsPath) {
  const fs::path other = dir.Path() / "UserHave.xml";
  EXPECT_EQ(AtomicFile::WriteCount(target), 0u);
  ASSERT_TRUE(AtomicFile::Write(target, "1"));
  ASSERT_TRUE(AtomicFile::Write(target, "2"));
  ASSERT_TRUE(AtomicFile::Write(other, "3"));
  EXPECT_EQ(AtomicFile::WriteCount(target), 2u);
  EXPECT_EQ(AtomicFile::WriteCount(dir.Path() / "." / "User.xml"), 2u);  // the same file spelled otherwise
  EXPECT_EQ(AtomicFile::WriteCount(other), 1u);
  // A failed write is not counted, so the path stays at 0.
  EXPECT_FALSE(AtomicFile::Write(dir.Path() / "no-such-folder" / "User.xml", "4"));
  EXPECT_EQ(AtomicFile::WriteCount(dir.Path() / "no-such-folder" / "User.xml"), 0u);
}

TEST_F(AtomicFileTest, ALinkCopyKeepsTheContentItWasMadeWith) {
  const fs::path copy = dir.Path() / "LastGood.xml";
  ASSERT_TRUE(AtomicFile::Write(target, "first"));
  // An older copy is already there, so LinkCopy must replace it and not fail because the name is
  // taken.
  ASSERT_TRUE(AtomicFile::Write(copy, "stale"));
  ASSERT_TRUE(AtomicFile::LinkCopy(target, copy));
  EXPECT_EQ(AtomicFile::ReadAll(copy), "first");
  ASSERT_TRUE(AtomicFile::Write(target, "second"));  // replaces the name, not the data
  EXPECT_EQ(AtomicFile::ReadAll(copy), "first");
  EXPECT_EQ(AtomicFile::ReadAll(target), "second");

  EXPECT_FALSE(AtomicFile::LinkCopy(dir.Path() / "missing.xml", copy));
  AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::Link; });
  EXPECT_FALSE(AtomicFile::LinkCopy(target, copy));
  // At this step the temporary name has already been made, so the failure must also remove it; the
  // count of two below, target and copy, checks that.
  AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::Rename; });
  {
    LogCapture log;
    EXPECT_FALSE(AtomicFile::LinkCopy(target, copy));
  }
  AtomicFile::SetFaultInjector(nullptr);
  EXPECT_EQ(AtomicFile::ReadAll(copy), "first");  // every failure left it as it was
  EXPECT_EQ(FileCount(), 2u) << "a temporary name left behind";
}

TEST_F(AtomicFileTest, ReadAllOfMissingFileOrFolderIsEmpty) {
  // Both give an empty optional, which differs from an empty string read from an existing file.
  EXPECT_FALSE(AtomicFile::ReadAll(dir.Path() / "missing.xml"));
  EXPECT_FALSE(AtomicFile::ReadAll(dir.Path()));
}

TEST_F(AtomicFileTest, WriteIntoMissingFolderFails) {
  LogCapture log;
  EXPECT_FALSE(AtomicFile::Write(dir.Path() / "no-such-folder" / "x.xml", "data"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "x.xml"));
}

// Inherits the folder and the TearDown that clears the injector; the parameter is the step that
// fails.
class AtomicFileFaultTest : public AtomicFileTest, public ::testing::WithParamInterface<AtomicFile::Step> {};

TEST_P(AtomicFileFaultTest, FailedStepReportsErrorAndLeavesNoTornFile) {
  const std::string oldBytes = "<old version/>";
  const std::string newBytes(100000, 'n');
  // Written before the injector is set, so there is an old version to keep and the write count
  // stands at 1.
  ASSERT_TRUE(AtomicFile::Write(target, oldBytes));

  const AtomicFile::Step failing = GetParam();
  AtomicFile::SetFaultInjector([failing](AtomicFile::Step step) { return step == failing; });
  LogCapture log;
  // Until the rename the old file stays and the write fails; after it only
  // the folder sync can fail, the file is then the complete new one and the
  // write counts as done, with a warning.
  const bool landed = failing == AtomicFile::Step::SyncFolder;
  EXPECT_EQ(AtomicFile::Write(target, newBytes), landed);
  EXPECT_TRUE(log.Contains(landed ? LogLevel::Warning : LogLevel::Error, AtomicFile::StepName(failing)));
  EXPECT_EQ(log.Contains(LogLevel::Error, ""), !landed);
  EXPECT_EQ(AtomicFile::ReadAll(target), landed ? newBytes : oldBytes);
  EXPECT_EQ(FileCount(), 1u) << "temporary file left behind";
  // Only a file put in place counts as written.
  EXPECT_EQ(AtomicFile::WriteCount(target), failing == AtomicFile::Step::SyncFolder ? 2u : 1u);

  AtomicFile::SetFaultInjector(nullptr);
  // A failed write must leave nothing behind that blocks the next one.
  EXPECT_TRUE(AtomicFile::Write(target, "again"));
  EXPECT_EQ(AtomicFile::ReadAll(target), "again");
}

// A new step in Write must be added here to be covered. Link is not listed because it is tested
// with LinkCopy above.
INSTANTIATE_TEST_SUITE_P(EachStep, AtomicFileFaultTest,
                         ::testing::Values(AtomicFile::Step::CreateTemp, AtomicFile::Step::Write,
                                           AtomicFile::Step::SyncFile, AtomicFile::Step::CloseFile,
                                           AtomicFile::Step::Rename, AtomicFile::Step::SyncFolder));

}  // namespace
}  // namespace meow
