#include <gtest/gtest.h>

#include <filesystem>

#include "services/LocalFolderStore.h"
#include "services/ObjectKey.h"
#include "support/TempDir.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

TEST(ObjectKeyTest, AcceptsPlainSegmentsOnly) {
  for (const char* good : {"UserData/abc/User.xml", "a", "a.b/c-d_e"}) EXPECT_TRUE(ObjectKey::IsValid(good)) << good;
  for (const char* bad : {"", "/a", "a/", "a//b", "../x", "a/../b", "a/./b", "..", "a\\b", "a b", "a/\xc3\xa9",
                          "UserData/%2e%2e/x"}) {
    EXPECT_FALSE(ObjectKey::IsValid(bad)) << bad;
  }
}

TEST(LocalFolderStoreTest, KeepsBytesUnchangedAndReportsMissingAndLarge) {
  test::TempDir dir;
  LocalFolderStore store(dir.Path() / "cloud");
  const std::string bytes("<a>\0\xff\r\n</a>", 11);
  ASSERT_TRUE(store.Put("UserData/abc/User.xml", bytes).Ok());
  const StoreResult got = store.Get("UserData/abc/User.xml", 1024);
  ASSERT_TRUE(got.Ok());
  EXPECT_EQ(got.bytes, bytes);
  EXPECT_EQ(store.Get("UserData/abc/UserHave.xml", 1024).status, StoreResult::Status::NotFound);
  EXPECT_EQ(store.Get("UserData/abc/User.xml", 10).status, StoreResult::Status::TooLarge);
  ASSERT_TRUE(store.Put("UserData/abc/User.xml", "second").Ok());
  EXPECT_EQ(store.Get("UserData/abc/User.xml", 1024).bytes, "second");
}

TEST(LocalFolderStoreTest, NoKeyReachesOutsideItsFolder) {
  test::TempDir dir;
  const fs::path folder = dir.Path() / "cloud";
  fs::create_directories(folder / "UserData");
  fs::create_directories(dir.Path() / "elsewhere");
  fs::create_directory_symlink(dir.Path() / "elsewhere", folder / "UserData" / "link");
  LocalFolderStore store(folder);
  for (const char* key : {"../x.xml", "UserData/../../x.xml", "UserData/link/x.xml"}) {
    EXPECT_EQ(store.Put(key, "bytes").status, StoreResult::Status::Refused) << key;
    EXPECT_EQ(store.Get(key, 100).status, StoreResult::Status::Refused) << key;
  }
  EXPECT_FALSE(fs::exists(dir.Path() / "x.xml"));
  EXPECT_TRUE(fs::is_empty(dir.Path() / "elsewhere"));
}

}  // namespace
}  // namespace meow
