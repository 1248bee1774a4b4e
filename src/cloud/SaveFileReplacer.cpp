/*
 * Swaps several files in two passes: the first reads and backs up each existing target, the second
 * writes the new contents. No target is written until every backup has succeeded, and the old
 * bytes stay in memory to undo a failed second pass.
 */
#include "cloud/SaveFileReplacer.h"

#include <optional>
#include <system_error>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace meow {

bool SaveFileReplacer::ReplaceAll(const std::vector<Target>& targets, const fs::path& backupFolder, std::string* why) {
  std::vector<std::optional<std::string>> old;
  std::error_code error;
  fs::create_directories(backupFolder, error);
  for (const Target& target : targets) {
    // Keeps `old` in step with `targets` by index; an empty entry means the file did not exist.
    old.push_back(fs::exists(target.path, error) ? AtomicFile::ReadAll(target.path) : std::nullopt);
    if (fs::exists(target.path, error) && !old.back()) {
      if (why) *why = "cannot read " + target.path.filename().string();
      return false;
    }
    // Backups use the bare file name, so targets in different folders still need different names.
    if (old.back() && !AtomicFile::Write(backupFolder / target.path.filename(), *old.back())) {
      if (why) *why = "cannot back up " + target.path.filename().string() + " into " + backupFolder.string();
      return false;
    }
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (AtomicFile::Write(targets[i].path, targets[i].bytes)) continue;
    // If the write at index 2 fails, targets 0 and 1 are undone: one that existed gets its old
    // bytes back, and one that was new is removed.
    for (std::size_t j = 0; j < i; ++j) {
      const bool undone = old[j] ? AtomicFile::Write(targets[j].path, *old[j]) : fs::remove(targets[j].path, error);
      if (!undone) Log::Error("Cannot put back " + targets[j].path.string() + "; its old copy is in " + backupFolder.string());
    }
    if (why) *why = "cannot write " + targets[i].path.filename().string();
    return false;
  }
  return true;
}

}  // namespace meow
