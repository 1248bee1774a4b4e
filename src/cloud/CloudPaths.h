#pragma once

#include <string>
#include <string_view>

namespace meow {

// Where a player's files live in the store: "UserData" / user id / file.
class CloudPaths {
 public:
  CloudPaths() = delete;

  static constexpr std::string_view kRoot = "UserData";
  static constexpr std::string_view kManifest = "manifest.json";

  // 1 to 128 characters of [A-Za-z0-9_-]; any other id is refused.
  static bool IsValidUserId(std::string_view userId);
  // "UserData/<id>/<file name>.xml" for a save file name such as "User".
  static std::string SaveFileKey(std::string_view userId, std::string_view fileName);
  static std::string ManifestKey(std::string_view userId);
};

}  // namespace meow
