#pragma once

#include <functional>
#include <string_view>

namespace meow {

enum class LogLevel { Info, Warning, Error };

// Process-wide log. Every message goes to each registered sink; the stderr
// sink is registered from the start under id 0 and may be removed like any
// other. Information is the debug level: the stderr sink shows it only when
// its level is lowered (by default it shows warnings and errors).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log() = delete;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static std::string_view LevelName(LogLevel level);

  // The lowest level the stderr sink prints.
  static void SetConsoleLevel(LogLevel lowest);
  static LogLevel ConsoleLevel();
};

}  // namespace meow
