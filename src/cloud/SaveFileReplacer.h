#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace meow {

// Replaces a set of local files together: the current ones are copied into
// a backup folder first, and when a write fails the files already replaced
// get their old bytes back, so the set is all old or all new.
class SaveFileReplacer {
 public:
  struct Target {
    std::filesystem::path path;
    std::string bytes;  // the new content
  };

  SaveFileReplacer() = delete;

  // False (with the reason) when nothing was replaced.
  static bool ReplaceAll(const std::vector<Target>& targets, const std::filesystem::path& backupFolder,
                         std::string* why);
};

}  // namespace meow
