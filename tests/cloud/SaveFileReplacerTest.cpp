/*
 * Runs ReplaceAll on real files in a temporary folder and reads the outcome back from disk, once
 * with a rename forced to fail partway and once to completion. Besides the returned flag, the file
 * contents are compared, so a half-replaced set would be noticed.
 */
#include <gtest/gtest.h>

#include "cloud/SaveFileReplacer.h"
#include "engine/base/AtomicFile.h"
#include "support/TempDir.h"
#include "support/TextFile.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

TEST(SaveFileReplacerTest, AFailedWritePutsTheEarlierFilesBack) {
  test::TempDir dir;
  const fs::path a = dir.Path() / "A.xml", b = dir.Path() / "B.xml", c = dir.Path() / "C.xml";
  for (const fs::path& p : {a, b, c}) test::WriteText(p, "old " + p.filename().string());
  // Counts rename steps alone, because the && skips the increment for other steps. The test is for
  // equality with 5, so the renames after the fifth succeed and the restore can work.
  int renames = 0;
  // Three backup copies, then A replaced, then B's rename fails.
  AtomicFile::SetFaultInjector([&renames](AtomicFile::Step step) { return step == AtomicFile::Step::Rename && ++renames == 5; });
  std::string why;
  const bool replaced = SaveFileReplacer::ReplaceAll({{a, "new A"}, {b, "new B"}, {c, "new C"}}, dir.Path() / "backup", &why);
  // The injector refers to the local counter, so it is removed before that goes out of scope.
  AtomicFile::SetFaultInjector(nullptr);
  EXPECT_FALSE(replaced);
  EXPECT_NE(why.find("B.xml"), std::string::npos);
  for (const fs::path& p : {a, b, c}) EXPECT_EQ(test::ReadText(p), "old " + p.filename().string());
  EXPECT_EQ(test::ReadText(dir.Path() / "backup" / "A.xml"), "old A.xml");
}

TEST(SaveFileReplacerTest, ReplacesAllAndKeepsTheOldOnes) {
  test::TempDir dir;
  const fs::path a = dir.Path() / "A.xml", b = dir.Path() / "B.xml";
  test::WriteText(a, "old A");
  std::string why;
  ASSERT_TRUE(SaveFileReplacer::ReplaceAll({{a, "new A"}, {b, "new B"}}, dir.Path() / "backup", &why)) << why;
  EXPECT_EQ(test::ReadText(a), "new A");
  EXPECT_EQ(test::ReadText(b), "new B");
  EXPECT_EQ(test::ReadText(dir.Path() / "backup" / "A.xml"), "old A");
  // B.xml did not exist beforehand, so there is nothing to back up.
  EXPECT_FALSE(fs::exists(dir.Path() / "backup" / "B.xml"));
}

}  // namespace
}  // namespace meow
