#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/base/LogFile.h"

namespace meow {

// The program: sets up folders, clock, audio and the engine, opens the first
// scene and runs it in a window or headless, with or without a scenario.
// Returns the process exit code.
class App {
 public:
  explicit App(CommandLine options) : options_(std::move(options)) {}
  int Run();

 private:
  bool PrepareFolders();
  CommandLine options_;
  std::unique_ptr<LogFile> logFile_;
};

}  // namespace meow
