/*
 * Checks user ids and builds the storage keys from them; the key builders do not check the id, so
 * callers run IsValidUserId first.
 */
#include "cloud/CloudPaths.h"

namespace meow {

bool CloudPaths::IsValidUserId(std::string_view userId) {
  if (userId.empty() || userId.size() > 128) return false;
  for (char c : userId) {
    // Slash and dot are not allowed, so an id stays one path segment and cannot reach another
    // user's folder.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string CloudPaths::SaveFileKey(std::string_view userId, std::string_view fileName) {
  return std::string(kRoot) + "/" + std::string(userId) + "/" + std::string(fileName) + ".xml";
}

std::string CloudPaths::ManifestKey(std::string_view userId) {
  return std::string(kRoot) + "/" + std::string(userId) + "/" + std::string(kManifest);
}

}  // namespace meow
