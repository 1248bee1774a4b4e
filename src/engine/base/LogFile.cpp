/*
 * Appends each log message to a file as one line with local time and level. Open creates the
 * folder and file, then registers the object as a sink; from there Log drives Write, which rotates
 * the file before a line that would pass the limit.
 */
#include "engine/base/LogFile.h"

#include <ctime>
#include <string>
#include <system_error>

namespace meow {

namespace fs = std::filesystem;

std::unique_ptr<LogFile> LogFile::Open(const fs::path& path, std::uintmax_t maxBytes) {
  std::error_code error;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) {
    Log::Warning("Cannot open the log file " + path.string());
    return nullptr;
  }
  const std::uintmax_t size = fs::file_size(path, error);
  // Existing content counts towards the limit, as the file is opened for appending.
  std::unique_ptr<LogFile> log(new LogFile(path, maxBytes, file, error ? 0 : size));
  LogFile* self = log.get();
  log->sinkId_ = Log::AddSink([self](LogLevel level, std::string_view text) { self->Write(level, text); });
  return log;
}

LogFile::LogFile(fs::path path, std::uintmax_t maxBytes, std::FILE* file, std::uintmax_t size)
    : path_(std::move(path)), maxBytes_(maxBytes), file_(file), size_(size) {}

LogFile::~LogFile() {
  Log::RemoveSink(sinkId_);
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
}

fs::path LogFile::RotatedPath(const fs::path& path) { return fs::path(path.string() + ".1"); }

void LogFile::Write(LogLevel level, std::string_view text) {
  // Nothing may log while this is held: the message would come back here and lock the same mutex
  // again.
  std::lock_guard lock(mutex_);
  if (!file_) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string line = std::string(stamp) + " [" + std::string(Log::LevelName(level)) + "] ";
  line.append(text).push_back('\n');
  // With a limit of 100 and 80 bytes written, a line of 20 still fits and one of 30 rotates. An
  // empty file takes a line of any length.
  if (size_ > 0 && size_ + line.size() > maxBytes_) Rotate();
  // Rotate leaves file_ null when the new file cannot be opened.
  if (!file_) return;
  if (std::fwrite(line.data(), 1, line.size(), file_) == line.size()) size_ += line.size();
  std::fflush(file_);
}

void LogFile::Rotate() {
  std::fclose(file_);
  std::error_code error;
  fs::rename(path_, RotatedPath(path_), error);
  file_ = std::fopen(path_.c_str(), "wb");
  size_ = 0;
}

}  // namespace meow
