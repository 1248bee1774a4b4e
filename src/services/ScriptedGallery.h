#pragma once

#include <map>
#include <string>

#include "services/Gallery.h"

namespace meow {

// A gallery in memory for tests: refuses the permission or fails writes on demand.
class ScriptedGallery : public Gallery {
 public:
  bool permission = true;
  bool failWrites = false;
  int settingsOpened = 0;
  // album/name → PNG bytes
  std::map<std::string, std::string> pictures;

  bool HasPermission(const std::string& album) override;
  SaveResult SavePicture(const std::string& album, const std::string& name, std::string_view png) override;
  bool OpenPermissionSettings(const std::string& album) override;
};

}  // namespace meow
