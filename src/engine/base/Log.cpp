/*
 * Passes each message to a list of sinks, in the order they were added, on the thread that logs
 * it. Write copies the list under the mutex and calls the sinks from the copy. The console level
 * is separate and filters the stderr sink alone, so other sinks receive every level.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace meow {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

std::atomic<LogLevel>& ConsoleLowest() {
  static std::atomic<LogLevel> lowest{LogLevel::Warning};
  return lowest;
}

void WriteToStderr(LogLevel level, std::string_view text) {
  // Relies on the enum order Info, Warning, Error; a new level must be placed by its severity.
  if (level < ConsoleLowest().load()) return;
  const std::string_view name = Log::LevelName(level);
  // A string_view need not end in a null character, so the lengths are passed along.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(text.size()),
               text.data());
}

// Messages may come from outside threads (SDK callbacks), so the sink list is
// guarded; sinks are called outside the lock so that they may log or unregister.
struct SinkList {
  std::mutex mutex;
  std::vector<SinkEntry> entries{{0, WriteToStderr}};
  int nextId = 1;
};

SinkList& Sinks() {
  static SinkList list;
  return list;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  std::vector<SinkEntry> snapshot;
  {
    std::lock_guard lock(Sinks().mutex);
    snapshot = Sinks().entries;
  }
  for (const SinkEntry& entry : snapshot) entry.sink(level, text);
}

int Log::AddSink(Sink sink) {
  SinkList& list = Sinks();
  std::lock_guard lock(list.mutex);
  // Ids start at 1 because 0 belongs to the stderr sink, and removing a sink does not free its id
  // for reuse.
  const int id = list.nextId++;
  list.entries.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  SinkList& list = Sinks();
  std::lock_guard lock(list.mutex);
  std::erase_if(list.entries, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetConsoleLevel(LogLevel lowest) { ConsoleLowest() = lowest; }

LogLevel Log::ConsoleLevel() { return ConsoleLowest().load(); }

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "Info";
    case LogLevel::Warning:
      return "Warning";
    case LogLevel::Error:
      return "Error";
  }
  // Reached only by a value cast from outside the enum.
  return "Unknown";
}

}  // namespace meow
