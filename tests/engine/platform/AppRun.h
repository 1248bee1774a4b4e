/*
 * Runs the built game on a script in a folder of its own and reads back what it printed.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace meow::test {

inline std::filesystem::path GameBinary() { return std::filesystem::path(MEOW_BINARY_DIR) / "src/app/meowdrobe"; }

// Runs the game headless on a scenario text in a fresh folder; the exit code.
inline int RunScenario(const std::filesystem::path& dir, const std::string& script, const std::string& extra = "") {
  // Wipes dir first, so nothing from an earlier run can pass for a result of this one.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
  // The cd makes relative file names in the script land in dir. The later paths are resolved from
  // there too, so dir must be absolute.
  const std::string command = "cd '" + dir.string() + "' && '" + GameBinary().string() + "' --headless --script '" +
                              (dir / "script.txt").string() + "' --data-dir '" + (dir / "data").string() +
                              "' --fresh " + extra + " > '" + (dir / "log.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string.
inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace meow::test
