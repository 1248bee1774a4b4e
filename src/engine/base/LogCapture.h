/*
 * Collects log messages as owned text that can be read, searched or cleared at any point of a
 * test.
 */
#pragma once

#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace meow {

struct LogEntry {
  LogLevel level;
  std::string text;
};

// Records every log message while it lives (for tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  // The sink captures `this`, so the object must stay at its address.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  bool Contains(LogLevel level, std::string_view substring) const;
  void Clear();

 private:
  mutable std::mutex mutex;
  std::vector<LogEntry> entries;
  int sinkId;
};

}  // namespace meow
