#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/CloudOutcome.h"
#include "services/ObjectStore.h"

namespace meow {

// One save file on its way to or from the store.
struct SaveFileBytes {
  std::string name;       // "PomletData", "User", "UserHave"
  std::string localPath;  // for the log
  std::string bytes;
};

// The store side of a cloud save and a restore. Blocking; runs off the
// main thread and touches no game state.
class CloudTransfer {
 public:
  static constexpr std::size_t kMaxFileBytes = 8u << 20;
  static constexpr std::size_t kMaxManifestBytes = 64u << 10;

  // Why the bytes cannot be used as the named save file, or empty.
  using Validator = std::function<std::string(std::string_view name, std::string_view bytes)>;

  CloudTransfer() = delete;

  // Puts every file in order (a failed one does not stop the later ones),
  // then, only when all were stored, the manifest.
  static CloudOutcome Upload(ObjectStore& store, const std::string& userId, const std::vector<SaveFileBytes>& files);
  // Fetches the manifest and then each named file, checking sizes, hashes
  // and the validator. On success every entry's bytes are set; on failure
  // the entries' bytes are left empty.
  static CloudOutcome Download(ObjectStore& store, const std::string& userId, std::vector<SaveFileBytes>& files,
                               const Validator& validate);
};

}  // namespace meow
