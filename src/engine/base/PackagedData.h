#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace meow {

// Reads files packaged with the game, by path relative to Paths::AssetsPath().
class PackagedData {
 public:
  PackagedData() = delete;

  // Nullopt when the file is missing, or (with a warning) when the path is
  // absolute or climbs out of the packaged folder.
  static std::optional<std::string> Read(std::string_view relativePath);
  static bool IsSafeRelativePath(std::string_view relativePath);
};

}  // namespace meow
