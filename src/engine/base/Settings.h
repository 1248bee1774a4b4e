#pragma once

#include <string>
#include <string_view>

namespace meow {

// Publisher values (advert unit ids, links, ...) from the packaged
// "settings.xml", each overridable by "settings.xml" in the persistent data
// folder. Both files hold <Settings><Setting key=".." value=".."/>...</Settings>.
class Settings {
 public:
  Settings() = delete;

  // Loaded on first use; Load() reads both files again.
  static std::string Get(std::string_view key, std::string_view defaultValue = {});
  static void Load();

  static std::string FileName() { return "settings.xml"; }
};

}  // namespace meow
