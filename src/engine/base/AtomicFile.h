#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace meow {

// Whole-file writes that never leave a torn file: a temporary file in the same
// folder is written, flushed to disk and renamed over the target.
class AtomicFile {
 public:
  enum class Step { CreateTemp, Write, SyncFile, CloseFile, Rename, SyncFolder };

  // Returns true to make the given step fail (tests only).
  using FaultInjector = std::function<bool(Step)>;

  AtomicFile() = delete;

  // False and an error log on any failure before the rename, which leaves
  // the target untouched. A failing folder sync after it leaves the complete
  // new file: a warning, and true.
  // The folder must exist.
  static bool Write(const std::filesystem::path& path, std::string_view bytes);
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);
  // How many times this process has put a new file in place at `path` (any
  // thread), so checks can count saves.
  static uint64_t WriteCount(const std::filesystem::path& path);

  static void SetFaultInjector(FaultInjector injector);
  static std::string_view StepName(Step step);
};

}  // namespace meow
