/*
 * Checks that PackagedData::Read finds files below the assets path and refuses, with a warning,
 * paths that could lead out of it. The fixture puts one file inside the assets folder and one
 * beside it, then sets that folder in Paths, against which Read resolves its argument.
 */
#include "engine/base/AtomicFile.h"
#include "engine/base/LogCapture.h"
#include "engine/base/PackagedData.h"
#include "engine/base/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace meow {
namespace {

class PackagedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(assets / "xml");
    ASSERT_TRUE(AtomicFile::Write(assets / "xml" / "BGItemData.xml", "<ROOT/>"));
    ASSERT_TRUE(AtomicFile::Write(dir.Path() / "secret.txt", "outside"));
    Paths::SetAssetsPath(assets);
  }

  test::TempDir dir;
  // Must stay below dir: members are initialised in order of declaration, and this one uses
  // dir.Path().
  std::filesystem::path assets = dir.Path() / "assets";
};

TEST_F(PackagedDataTest, ReadsRelativeToAssets) {
  EXPECT_EQ(PackagedData::Read("xml/BGItemData.xml"), "<ROOT/>");
  EXPECT_EQ(PackagedData::Read("./xml//BGItemData.xml"), "<ROOT/>");
  EXPECT_FALSE(PackagedData::Read("xml/Missing.xml"));
  EXPECT_FALSE(PackagedData::Read("xml"));
}

TEST_F(PackagedDataTest, RefusesPathsOutsideAssets) {
  const std::string absolute = (dir.Path() / "secret.txt").string();
  // The length 20 covers the 18 characters of the name, a null character and "x". Without it the
  // view would end at the null and name the real file.
  for (const std::string_view path : {
           std::string_view("../secret.txt"),
           std::string_view("xml/../../secret.txt"),
           std::string_view(".."),
           std::string_view("xml/.."),
           std::string_view(absolute),
           std::string_view(""),
           std::string_view("xml/BGItemData.xml\0x", 20),
       }) {
    LogCapture log;
    EXPECT_FALSE(PackagedData::Read(path)) << path;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused")) << path;
  }
}

TEST(PackagedDataPath, DotsInsideNamesAreAllowed) {
  EXPECT_TRUE(PackagedData::IsSafeRelativePath("a..b/c.xml"));
  EXPECT_TRUE(PackagedData::IsSafeRelativePath("...x"));
  // This path would stay inside the folder, but a ".." part is refused wherever it leads. Only a
  // whole part counts, so "a..b" passes.
  EXPECT_FALSE(PackagedData::IsSafeRelativePath("a/../b"));
}

}  // namespace
}  // namespace meow
