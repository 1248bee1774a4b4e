/*
 * Works out the two data folders on first request and keeps each in a static optional. A setter
 * fills the same optional, so a folder set beforehand skips the search and one set later replaces
 * the result. Once found, later changes to the environment have no effect.
 */
#include "engine/base/Paths.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace meow {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path>& PersistentOverride() {
  static std::optional<fs::path> path;
  return path;
}

std::optional<fs::path>& AssetsOverride() {
  static std::optional<fs::path> path;
  return path;
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  // Covers a missing or empty HOME by asking the user database.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return fs::temp_directory_path();
}

fs::path DefaultPersistentPath() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    return fs::path(xdg) / "meowdrobe";
  return HomeFolder() / ".local" / "share" / "meowdrobe";
}

fs::path DefaultAssetsPath() {
  // The build copies assets/ to the top of the build folder; programs live below it.
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // For a program at /b/bin/game this tries /b/bin/assets, /b/assets and then /assets.
    for (fs::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
      const fs::path candidate = folder / "assets";
      if (fs::is_directory(candidate, error)) return candidate;
      // The parent of the root is the root itself, so without this the loop would not end.
      if (folder == folder.root_path()) break;
    }
  }
  // The last resort is not checked for existence.
  return fs::current_path(error) / "assets";
}

}  // namespace

const fs::path& Paths::PersistentDataPath() {
  if (!PersistentOverride()) PersistentOverride() = DefaultPersistentPath();
  return *PersistentOverride();
}

void Paths::SetPersistentDataPath(const fs::path& path) { PersistentOverride() = path; }

const fs::path& Paths::AssetsPath() {
  if (!AssetsOverride()) AssetsOverride() = DefaultAssetsPath();
  return *AssetsOverride();
}

void Paths::SetAssetsPath(const fs::path& path) { AssetsOverride() = path; }

}  // namespace meow
