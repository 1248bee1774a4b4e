/*
 * Saves pictures as files in album folders below a root. Album and file names pass a plain-name
 * check before they are joined to a path; then the folder is created and tested, a free file name
 * is picked and the bytes are written. The default root comes from the environment, the user's
 * directory file or the home folder, in that order.
 */
#include "services/DesktopGallery.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/Application.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

// A plain file or folder name: no separators, not "." or "..".
bool PlainName(const std::string& name) {
  // A zero byte would end the name early once it is passed to the system as a C string.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

fs::path Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? fs::path(home) : fs::temp_directory_path();
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs, if set there.
fs::path UserDirsPictures() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path file = (config != nullptr && *config != '\0' ? fs::path(config) : Home() / ".config") / "user-dirs.dirs";
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    if (!line.starts_with(key) || !line.ends_with("\"")) continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // For "$HOME/Pictures" the rest is "/Pictures"; relative_path drops its leading slash, since
    // joining an absolute path would discard Home().
    if (value.starts_with("$HOME")) return Home() / fs::path(value.substr(5)).relative_path();
    if (value.starts_with("/")) return value;
  }
  return {};
}

// Makes the folder and proves it writable with a probe file.
bool Writable(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The error of create_directories is not consulted: what counts is whether a folder is there
  // afterwards.
  if (!fs::is_directory(folder, ec)) return false;
  // Adding a file to a folder takes search permission as well as write permission.
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

DesktopGallery::DesktopGallery(fs::path root) : root_(std::move(root)) {}

fs::path DesktopGallery::DefaultRoot() {
  const char* env = std::getenv("XDG_PICTURES_DIR");
  if (env != nullptr && *env == '/') return env;
  if (fs::path dirs = UserDirsPictures(); !dirs.empty()) return dirs;
  return Home() / "Pictures";
}

fs::path DesktopGallery::AlbumFolder(const std::string& album) const {
  if (!PlainName(album)) return {};
  return root_ / album;
}

bool DesktopGallery::HasPermission(const std::string& album) {
  const fs::path folder = AlbumFolder(album);
  return !folder.empty() && Writable(folder);
}

Gallery::SaveResult DesktopGallery::SavePicture(const std::string& album, const std::string& name,
                                                std::string_view png) {
  SaveResult result;
  const fs::path folder = AlbumFolder(album);
  if (!PlainName(name) || folder.empty()) {
    Log::Error("Gallery: refused a picture or album name that is not a plain name");
    return result;
  }
  if (!Writable(folder)) {
    result.outcome = Outcome::NoPermission;
    return result;
  }
  result.name = FreeName(name, [&folder](const std::string& candidate) {
    std::error_code ec;
    return fs::exists(folder / candidate, ec);
  });
  result.path = folder / result.name;
  // On failure the outcome stays Failed though name and path are already filled in, so callers
  // must look at the outcome first.
  if (!AtomicFile::Write(result.path, png)) {
    std::error_code ec;
    fs::remove(result.path, ec);
    Log::Error("Gallery: the picture could not be written");
    return result;
  }
  result.outcome = Outcome::Saved;
  return result;
}

bool DesktopGallery::OpenPermissionSettings(const std::string&) {
  std::error_code ec;
  // Climbs from the root to the nearest folder that exists; the comparison with parent_path ends
  // the loop at "/", which is its own parent.
  fs::path folder = root_;
  while (!folder.empty() && !fs::is_directory(folder, ec) && folder != folder.parent_path()) folder = folder.parent_path();
  return Application::OpenFolder(fs::absolute(folder, ec));
}

}  // namespace meow
