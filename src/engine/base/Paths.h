#pragma once

#include <filesystem>

namespace meow {

// The private (writable) data folder and the packaged (read-only) data folder.
class Paths {
 public:
  Paths() = delete;

  // $XDG_DATA_HOME/meowdrobe, else ~/.local/share/meowdrobe, unless set.
  static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& path);

  // The "assets" folder nearest above the running program, unless set.
  static const std::filesystem::path& AssetsPath();
  static void SetAssetsPath(const std::filesystem::path& path);
};

}  // namespace meow
