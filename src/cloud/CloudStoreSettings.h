#pragma once

#include <memory>

#include "services/ObjectStore.h"

namespace meow {

// The store the settings ask for: an S3 bucket when "cloud.bucket" is set,
// otherwise the local folder "cloud.localFolder" (empty: "CloudSave" in the
// data folder).
class CloudStoreSettings {
 public:
  CloudStoreSettings() = delete;
  static std::shared_ptr<ObjectStore> Make();
};

}  // namespace meow
