/*
 * Keeps saved pictures in a map and lets a test force a missing permission or a failed write. The
 * permission is checked first, so it wins when both are set.
 */
#include "services/ScriptedGallery.h"

namespace meow {

bool ScriptedGallery::HasPermission(const std::string&) { return permission; }

Gallery::SaveResult ScriptedGallery::SavePicture(const std::string& album, const std::string& name,
                                                 std::string_view png) {
  SaveResult result;
  if (!permission) {
    result.outcome = Outcome::NoPermission;
    return result;
  }
  if (failWrites) return result;
  // A name counts as taken only within its own album, since the map key is the album, a slash and
  // the name.
  result.name = FreeName(name, [&](const std::string& candidate) { return pictures.contains(album + "/" + candidate); });
  result.path = std::filesystem::path(album) / result.name;
  pictures[album + "/" + result.name] = std::string(png);
  result.outcome = Outcome::Saved;
  return result;
}

bool ScriptedGallery::OpenPermissionSettings(const std::string&) {
  ++settingsOpened;
  return true;
}

}  // namespace meow
