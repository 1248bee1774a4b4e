/*
 * Registers a sink on construction that stores each message, and removes it on destruction. The
 * mutex covers the stored list, as messages can arrive from other threads.
 */
#include "engine/base/LogCapture.h"

namespace meow {

LogCapture::LogCapture()
    : sinkId(Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex);
        entries.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex);
  // Returns a copy, so the caller can walk it while new messages arrive.
  return entries;
}

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
  std::lock_guard lock(mutex);
  for (const LogEntry& entry : entries) {
    if (entry.level == level && entry.text.find(substring) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex);
  entries.clear();
}

}  // namespace meow
