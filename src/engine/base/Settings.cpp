/*
 * Merges two XML files into one shared map of text values and answers lookups from it. Load
 * empties the map, then merges the packaged file and after it the user file, so the user's value
 * replaces the packaged one where both hold a key. The first Get runs Load by itself; later calls
 * read the map as it stands.
 */
#include "engine/base/Settings.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/PackagedData.h"
#include "engine/base/Paths.h"

#include <map>
#include <optional>
#include <pugixml.hpp>

namespace meow {
namespace {

struct Values {
  bool loaded = false;
  std::map<std::string, std::string, std::less<>> byKey;
};

Values& Current() {
  static Values values;
  return values;
}

// Adds the file's settings over those already read. Values are never logged.
void Merge(const std::optional<std::string>& bytes, const std::string& origin) {
  if (!bytes) return;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(bytes->data(), bytes->size());
  const pugi::xml_node root = document.child("Settings");
  if (!parsed || !root) {
    Log::Error("Settings: " + origin + " is unreadable (" + parsed.description() + "), ignored");
    return;
  }
  for (const pugi::xml_node& node : root.children("Setting")) {
    const pugi::xml_attribute key = node.attribute("key");
    const pugi::xml_attribute value = node.attribute("value");
    // An empty value passes this check, so a user file can blank out a packaged value; an empty
    // key is skipped.
    if (!key || !value || *key.value() == '\0') {
      Log::Warning("Settings: " + origin + " has a Setting without key or value");
      continue;
    }
    Current().byKey.insert_or_assign(key.value(), value.value());
  }
}

}  // namespace

void Settings::Load() {
  Values& values = Current();
  values.byKey.clear();
  // Set before reading, so that missing or damaged files are not read again at each Get.
  values.loaded = true;

  std::optional<std::string> packaged = PackagedData::Read(FileName());
  if (!packaged) Log::Warning("Settings: no packaged " + FileName());
  Merge(packaged, "packaged " + FileName());
  Merge(AtomicFile::ReadAll(Paths::PersistentDataPath() / FileName()), "user " + FileName());
}

std::string Settings::Get(std::string_view key, std::string_view defaultValue) {
  if (!Current().loaded) Load();
  const auto entry = Current().byKey.find(key);
  // The result is a copy, so it stays valid after a later Load clears the map.
  return entry != Current().byKey.end() ? entry->second : std::string(defaultValue);
}

}  // namespace meow
