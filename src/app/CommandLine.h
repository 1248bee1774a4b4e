#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/LocalDateTime.h"

namespace meow {

// Options of the `meowdrobe` program.
struct CommandLine {
  bool headless = false;
  bool demo = false;         // run the built-in demo scenario
  bool fresh = false;        // empty the data folder first
  bool software = false;     // window without the accelerated renderer
  bool verbose = false;      // the console shows every log level
  bool firstFrameExit = false;  // quit once the first frame is on screen, saying when
  bool help = false;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> assetsDir;
  std::optional<std::filesystem::path> picturesDir;
  std::optional<LocalDateTime> now;
  std::string scene;         // start scene (empty: the default)
  std::optional<std::filesystem::path> picture;  // a captured picture to offer as the stage

  // nullopt with `error` set on an unknown option or a bad value.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static std::optional<LocalDateTime> ParseDateTime(const std::string& text);
  static const char* Usage();
};

}  // namespace meow
