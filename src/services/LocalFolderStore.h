#pragma once

#include <filesystem>

#include "services/ObjectStore.h"

namespace meow {

// Objects as files below one folder (which the player may keep in a synced
// drive). Every key stays inside the folder: bad keys and keys that would
// pass through a link out of it are refused.
class LocalFolderStore : public ObjectStore {
 public:
  explicit LocalFolderStore(std::filesystem::path folder);

  StoreResult Put(std::string_view key, std::string_view bytes) override;
  StoreResult Get(std::string_view key, std::size_t maxBytes) override;
  std::string Locate(std::string_view key) const override;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  // The file of a key, or empty when the key is refused.
  std::filesystem::path FileOf(std::string_view key) const;

  std::filesystem::path folder_;
};

}  // namespace meow
