/*
 * Checks that the save files reach an object store and come back unchanged, and that a bad cloud
 * copy leaves the local files as they were. The tests build a world around one store, a local
 * folder or an S3 server run by a Node script, then wait for upload and download tasks and compare
 * bytes, manifest entries and outcomes. A good save consists of the files plus a manifest
 * describing them, and a restore is expected to fail as a whole if one of these is missing,
 * altered or malformed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

#include "../services/S3TestConfig.h"
#include "CloudSaveWorld.h"
#include "cloud/CloudManifest.h"
#include "cloud/CloudPaths.h"
#include "services/LocalFolderStore.h"
#include "services/S3ObjectStore.h"
#include "support/NodeServer.h"

namespace meow {
namespace {

namespace fs = std::filesystem;
using test::CloudSaveWorld;

// Changes a file the way play would: still a good document, other bytes.
void EditLocally(const fs::path& path) {
  std::string text = test::ReadText(path);
  // The last angle bracket opens the closing tag of the root, so the comment lands just inside it:
  // <User></User> becomes <User><!-- played on --></User>. A text without any bracket would make
  // insert throw, so the file must already hold a document.
  text.insert(text.rfind('<'), "<!-- played on -->");
  test::WriteText(path, text);
}

// Save, change everything locally, restore: the cloud copy comes back.
void SaveEditRestore(const std::shared_ptr<ObjectStore>& store) {
  CloudSaveWorld world(store, "abc");
  // Coins are added before the bytes are noted, so the copy that is saved holds a change made in
  // play.
  ASSERT_TRUE(world.xml->SaveUserCoinsAdd(SeqKey(0), 120));
  std::map<std::string, std::string> saved;
  for (const char* name : CloudSaveWorld::kFiles) saved[name] = world.LocalBytes(name);

  const CloudOutcome upload = world.Wait(world.cloud->PomletDataUpload());
  ASSERT_TRUE(upload.Succeeded()) << upload.error;
  const StoreResult manifestBytes = store->Get("UserData/abc/manifest.json", 1 << 16);
  ASSERT_TRUE(manifestBytes.Ok());
  const std::optional<CloudManifest> manifest = CloudManifest::Parse(manifestBytes.bytes);
  ASSERT_TRUE(manifest);
  for (const char* name : CloudSaveWorld::kFiles) {
    const StoreResult object = store->Get(CloudPaths::SaveFileKey("abc", name), 1 << 22);
    ASSERT_TRUE(object.Ok()) << name;
    EXPECT_EQ(object.bytes, saved[name]) << name;
    ASSERT_TRUE(manifest->Find(name)) << name;
    // The manifest entry is checked against the bytes noted before the upload, so object and
    // manifest must both describe that same state.
    EXPECT_TRUE(CloudManifest::Matches(*manifest->Find(name), saved[name])) << name;
  }

  std::map<std::string, std::string> edited;
  for (const char* name : CloudSaveWorld::kFiles) {
    EditLocally(world.Local(name));
    edited[name] = world.LocalBytes(name);
  }
  const CloudOutcome restore = world.Wait(world.cloud->PomletDataDownload());
  ASSERT_TRUE(restore.Succeeded()) << restore.error;
  for (const char* name : CloudSaveWorld::kFiles) EXPECT_EQ(world.LocalBytes(name), saved[name]) << name;
  // The replaced files are kept in a dated backup folder.
  int backedUp = 0;
  // The folder name depends on the date, so all backup folders are searched instead of one known
  // path.
  for (const auto& folder : fs::directory_iterator(world.env.Persistent() / "XML" / "Backup")) {
    for (const char* name : CloudSaveWorld::kFiles) {
      const fs::path copy = folder.path() / (std::string(name) + ".xml");
      // Comparing with the edited bytes proves that the backup was taken before the restore wrote
      // over the files.
      if (fs::exists(copy) && test::ReadText(copy) == edited[name]) ++backedUp;
    }
  }
  // One copy for each of the three save files.
  EXPECT_EQ(backedUp, 3);
}

TEST(CloudSaveTest, SaveAndRestoreThroughTheLocalFolderStore) {
  test::TempDir cloudFolder("meow-cloud");
  SaveEditRestore(std::make_shared<LocalFolderStore>(cloudFolder.Path()));
}

TEST(CloudSaveTest, SaveAndRestoreThroughTheS3Server) {
  // Declared before the server, so the folder is removed after the server has been destroyed.
  test::TempDir serverFolder("meow-s3");
  test::NodeServer server("s3.js", {serverFolder.Path().string(), test::kS3Bucket});
  MEOW_REQUIRE_SERVER(server);
  SaveEditRestore(std::make_shared<S3ObjectStore>(test::S3TestConfig(server)));
}

TEST(CloudSaveTest, AWrongSecretFailsTheSaveAndStoresNothing) {
  test::TempDir serverFolder("meow-s3");
  test::NodeServer server("s3.js", {serverFolder.Path().string(), test::kS3Bucket});
  MEOW_REQUIRE_SERVER(server);
  CloudSaveWorld world(std::make_shared<S3ObjectStore>(test::S3TestConfig(server, "wrong")), "abc");
  const CloudOutcome upload = world.Wait(world.cloud->PomletDataUpload());
  EXPECT_EQ(upload.status, CloudStatus::Failed);
  // 403 is the HTTP status for a forbidden request, so the error text must carry the server's
  // answer.
  EXPECT_NE(upload.error.find("403"), std::string::npos) << upload.error;
  // The bucket is read with the right secret, because a store that is refused could not tell a
  // missing object from a forbidden one.
  S3ObjectStore right(test::S3TestConfig(server));
  for (const char* name : CloudSaveWorld::kFiles) {
    EXPECT_EQ(right.Get(CloudPaths::SaveFileKey("abc", name), 1 << 20).status, StoreResult::Status::NotFound);
  }
  EXPECT_EQ(right.Get(CloudPaths::ManifestKey("abc"), 1 << 20).status, StoreResult::Status::NotFound);
}

// A store that refuses to store one key, to show a save failing part-way.
class OneKeyFails : public LocalFolderStore {
 public:
  OneKeyFails(fs::path folder, std::string key) : LocalFolderStore(std::move(folder)), key_(std::move(key)) {}
  StoreResult Put(std::string_view key, std::string_view bytes) override {
    // Only the exact key is refused; the other keys go on to the folder as usual.
    if (key == key_) return StoreResult::Fail(StoreResult::Status::Failed, "disk full");
    return LocalFolderStore::Put(key, bytes);
  }

 private:
  std::string key_;
};

// The manifest marks a complete save. User.xml fails here while UserHave.xml is still stored, and
// leaving the manifest out keeps this mixed set from being restored, as the MissingManifest case
// below shows.
TEST(CloudSaveTest, ASaveFailingPartWayUploadsTheRestButNoManifest) {
  test::TempDir cloudFolder("meow-cloud");
  auto store = std::make_shared<OneKeyFails>(cloudFolder.Path(), "UserData/abc/User.xml");
  CloudSaveWorld world(store, "abc");
  const CloudOutcome upload = world.Wait(world.cloud->PomletDataUpload());
  EXPECT_EQ(upload.status, CloudStatus::Failed);
  EXPECT_TRUE(fs::exists(cloudFolder.Path() / "UserData/abc/UserHave.xml"));
  EXPECT_FALSE(fs::exists(cloudFolder.Path() / "UserData/abc/manifest.json"));
}

struct BadCloudCase {
  const char* name;
  // Spoils the good cloud copy in the folder store.
  std::function<void(const fs::path& userFolder)> spoil;
};

void PrintTo(const BadCloudCase& c, std::ostream* out) { *out << c.name; }

class BadCloudCopyTest : public ::testing::TestWithParam<BadCloudCase> {};

TEST_P(BadCloudCopyTest, FailsAndLeavesTheLocalFilesAlone) {
  test::TempDir cloudFolder("meow-cloud");
  auto store = std::make_shared<LocalFolderStore>(cloudFolder.Path());
  CloudSaveWorld world(store, "abc");
  // The upload has to succeed first, so that the spoiling alone can be the reason for a failed
  // restore.
  ASSERT_TRUE(world.Wait(world.cloud->PomletDataUpload()).Succeeded());
  GetParam().spoil(cloudFolder.Path() / "UserData" / "abc");
  std::map<std::string, std::string> local;
  for (const char* name : CloudSaveWorld::kFiles) {
    // The local files are made to differ from the cloud copy; otherwise a restore that wrongly
    // wrote them would leave equal bytes and go unnoticed.
    EditLocally(world.Local(name));
    local[name] = world.LocalBytes(name);
  }
  const CloudOutcome restore = world.Wait(world.cloud->PomletDataDownload());
  EXPECT_EQ(restore.status, CloudStatus::Failed);
  for (const char* name : CloudSaveWorld::kFiles) EXPECT_EQ(world.LocalBytes(name), local[name]) << name;
}

// Writes a manifest that matches the files now in the folder.
void Reseal(const fs::path& userFolder) {
  CloudManifest manifest;
  for (const char* name : CloudSaveWorld::kFiles) {
    manifest.files.push_back(CloudManifest::Describe(name, test::ReadText(userFolder / (std::string(name) + ".xml"))));
  }
  test::WriteText(userFolder / "manifest.json", manifest.ToJson());
}

// The cases that call Reseal test the checks on the content. UserChangedAfterTheManifest leaves
// the old manifest in place, so there the mismatch must be found. The others remove or break one
// of the files.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCloudCopyTest,
    ::testing::Values(
        BadCloudCase{"CorruptedUserWithItsManifest",
                     [](const fs::path& f) {
                       test::WriteText(f / "User.xml", "<User><Coins>");
                       Reseal(f);
                     }},
        BadCloudCase{"UserWithoutCoinsNode",
                     [](const fs::path& f) {
                       test::WriteText(f / "User.xml", "<User><DateTime/></User>");
                       Reseal(f);
                     }},
        BadCloudCase{"UserChangedAfterTheManifest",
                     [](const fs::path& f) { EditLocally(f / "User.xml"); }},
        BadCloudCase{"MissingUserHave", [](const fs::path& f) { fs::remove(f / "UserHave.xml"); }},
        BadCloudCase{"MissingManifest", [](const fs::path& f) { fs::remove(f / "manifest.json"); }},
        BadCloudCase{"BadManifest", [](const fs::path& f) { test::WriteText(f / "manifest.json", "{\"version\":1,"); }},
        BadCloudCase{"TooLargeSceneData",
                     [](const fs::path& f) {
                       // 9u << 20 is 9437184 spaces, so the file is larger than 9 MiB and, once
                       // resealed, still agrees with its manifest.
                       test::WriteText(f / "PomletData.xml", "<PomletData>" + std::string(9u << 20, ' ') + "</PomletData>");
                       Reseal(f);
                     }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CloudSaveTest, AnUnsafeUserIdIsRefusedForEveryAction) {
  test::TempDir root("meow-cloud");
  const fs::path storeFolder = root.Path() / "store";
  auto store = std::make_shared<LocalFolderStore>(storeFolder);
  // The user id becomes part of object keys such as UserData/abc/User.xml, so a slash or two dots
  // could lead to another place. The list also has an empty id, one with a space and one of 129
  // characters.
  for (const std::string& id : {std::string("../x"), std::string("a/b"), std::string(), std::string("abc def"),
                                std::string(129, 'a')}) {
    CloudSaveWorld world(store, id);
    // Refused is a status apart from Failed: the id is turned down before anything is stored.
    EXPECT_EQ(world.Wait(world.cloud->PomletDataUpload()).status, CloudStatus::Refused) << id;
    const std::string before = world.LocalBytes("User");
    EXPECT_EQ(world.Wait(world.cloud->PomletDataDownload()).status, CloudStatus::Refused) << id;
    EXPECT_EQ(world.LocalBytes("User"), before);
  }
  // The store folder was not made beforehand, so its absence shows that no action wrote to it. The
  // next two checks look for files that ended up beside it.
  EXPECT_FALSE(fs::exists(storeFolder));
  EXPECT_FALSE(fs::exists(root.Path() / "x"));
  EXPECT_FALSE(fs::exists(root.Path() / "x.xml"));
}

}  // namespace
}  // namespace meow
