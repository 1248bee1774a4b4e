#include <gtest/gtest.h>

#include "S3TestConfig.h"
#include "services/S3ObjectStore.h"
#include "support/NodeServer.h"
#include "support/TempDir.h"

namespace meow {
namespace {

class S3ObjectStoreTest : public ::testing::Test {
 protected:
  S3ObjectStore::Config Config(const std::string& secret = "S3RVER") const {
    return test::S3TestConfig(server, secret);
  }

  test::TempDir dir{"meow-s3"};
  test::NodeServer server{"s3.js", {dir.Path().string(), test::kS3Bucket}};
};

TEST_F(S3ObjectStoreTest, PutThenGetGivesTheSameBytes) {
  MEOW_REQUIRE_SERVER(server);
  S3ObjectStore store(Config());
  std::string bytes;
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i * 7));
  const StoreResult put = store.Put("UserData/abc/PomletData.xml", bytes);
  ASSERT_TRUE(put.Ok()) << put.error;
  const StoreResult got = store.Get("UserData/abc/PomletData.xml", 1 << 20);
  ASSERT_TRUE(got.Ok()) << got.error;
  EXPECT_EQ(got.bytes, bytes);
  EXPECT_EQ(store.Get("UserData/abc/PomletData.xml", 1000).status, StoreResult::Status::TooLarge);
  EXPECT_EQ(store.Get("UserData/abc/User.xml", 1000).status, StoreResult::Status::NotFound);
}

TEST_F(S3ObjectStoreTest, AWrongSecretIsDeniedAndStoresNothing) {
  MEOW_REQUIRE_SERVER(server);
  S3ObjectStore wrong(Config("not-the-secret"));
  const StoreResult put = wrong.Put("UserData/abc/User.xml", "<User/>");
  EXPECT_EQ(put.status, StoreResult::Status::Denied);
  EXPECT_EQ(put.httpStatus, 403);
  EXPECT_EQ(put.error.find("not-the-secret"), std::string::npos);
  S3ObjectStore right(Config());
  EXPECT_EQ(right.Get("UserData/abc/User.xml", 1000).status, StoreResult::Status::NotFound);
}

TEST(S3ObjectStoreConfigTest, UnusableSettingsFailWithoutARequest) {
  struct Case {
    const char* name;
    S3ObjectStore::Config config;
  };
  const Case cases[] = {
      {"no scheme", {"127.0.0.1:9", "us-east-1", "meow-saves", true, "k", "s", 1}},
      {"file scheme", {"file:///etc", "us-east-1", "meow-saves", true, "k", "s", 1}},
      {"bad bucket", {"http://127.0.0.1:9", "us-east-1", "Bad_Bucket", true, "k", "s", 1}},
      {"no secret", {"http://127.0.0.1:9", "us-east-1", "meow-saves", true, "k", "", 1}},
  };
  for (const Case& c : cases) {
    S3ObjectStore store(c.config);
    EXPECT_FALSE(store.IsUsable()) << c.name;
    EXPECT_EQ(store.Put("a/b.xml", "x").status, StoreResult::Status::Failed) << c.name;
  }
}

}  // namespace
}  // namespace meow
