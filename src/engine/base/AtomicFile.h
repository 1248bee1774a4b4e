#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct stat;

namespace meow {

// Whole-file writes that never leave a torn file: a temporary file in the same
// folder is written, flushed to disk and renamed over the target.
class AtomicFile {
 public:
  enum class Step { CreateTemp, Write, SyncFile, CloseFile, Rename, SyncFolder, Link };

  // Returns true to make the given step fail (tests only).
  using FaultInjector = std::function<bool(Step)>;

  AtomicFile() = delete;

  // False and an error log on any failure before the rename, which leaves
  // the target untouched. A failing folder sync after it leaves the complete
  // new file: a warning, and true.
  // The folder must exist.
  static bool Write(const std::filesystem::path& path, std::string_view bytes);
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);
  // The same, also giving the file's status as it was before the bytes were read.
  static std::optional<std::string> ReadAll(const std::filesystem::path& path, struct ::stat& before);
  // Puts the data of the file `from` in place at `to` without writing it
  // again: a second name (hard link) made beside `to` and renamed over it.
  // Later writes of `from` replace its name only, so `to` keeps this
  // content. False, with `to` unchanged, when the two cannot share data
  // (another file system, no links there) or `from` is missing. The folder
  // of `to` is not synced: for a backup name the next synced write on the
  // same file system carries it to disk (journalled metadata is committed
  // in order), and until then the old `to` is what a power cut leaves.
  static bool LinkCopy(const std::filesystem::path& from, const std::filesystem::path& to);
  // How many times this process has put a new file in place at `path` (any
  // thread), so checks can count saves.
  static uint64_t WriteCount(const std::string& path);
  static uint64_t WriteCount(const std::filesystem::path& path) { return WriteCount(path.native()); }

  static void SetFaultInjector(FaultInjector injector);
  static std::string_view StepName(Step step);
};

}  // namespace meow
