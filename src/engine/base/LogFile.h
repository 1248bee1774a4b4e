#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/base/Log.h"

namespace meow {

// Every log message, at every level, appended to a file for bug reports.
// When the file passes `maxBytes` it becomes "<name>.1" (replacing the older
// one) and a new file starts, so the two stay within twice that size.
class LogFile {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 2 * 1024 * 1024;

  // Opens (appending) and registers as a log sink; nullptr with a warning
  // when the file cannot be opened.
  static std::unique_ptr<LogFile> Open(const std::filesystem::path& path, std::uintmax_t maxBytes = kDefaultMaxBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  static std::filesystem::path RotatedPath(const std::filesystem::path& path);

 private:
  LogFile(std::filesystem::path path, std::uintmax_t maxBytes, std::FILE* file, std::uintmax_t size);
  void Write(LogLevel level, std::string_view text);
  void Rotate();

  std::filesystem::path path_;
  std::uintmax_t maxBytes_;
  std::FILE* file_;
  std::uintmax_t size_;
  std::mutex mutex_;  // messages may come from outside threads
  int sinkId_ = 0;
};

}  // namespace meow
