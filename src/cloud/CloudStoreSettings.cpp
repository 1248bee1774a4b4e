/*
 * Chooses the object store from the settings and builds it. An empty bucket name decides for the
 * local folder, and the other bucket settings are then not read.
 */
#include "cloud/CloudStoreSettings.h"

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Settings.h"
#include "services/LocalFolderStore.h"
#include "services/S3ObjectStore.h"

namespace meow {

std::shared_ptr<ObjectStore> CloudStoreSettings::Make() {
  S3ObjectStore::Config config;
  config.bucket = Settings::Get("cloud.bucket");
  if (config.bucket.empty()) {
    std::string folder = Settings::Get("cloud.localFolder");
    if (folder.empty()) folder = (Paths::PersistentDataPath() / "CloudSave").string();
    return std::make_shared<LocalFolderStore>(folder);
  }
  config.endpoint = Settings::Get("cloud.endpoint");
  config.region = Settings::Get("cloud.region");
  // Only the region gets a default; an empty endpoint or key is passed on as it is and left to
  // IsUsable to judge.
  if (config.region.empty()) config.region = "us-east-1";
  config.pathStyle = Settings::Get("cloud.pathStyle") == "True";
  config.accessKey = Settings::Get("cloud.accessKey");
  config.secretKey = Settings::Get("cloud.secretKey");
  auto store = std::make_shared<S3ObjectStore>(std::move(config));
  std::string why;
  // An unusable store is still returned, so the caller gets a non-null pointer either way and this
  // warning gives the reason.
  if (!store->IsUsable(&why)) Log::Warning("The cloud bucket settings cannot be used: " + why);
  return store;
}

}  // namespace meow
