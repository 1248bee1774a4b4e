#pragma once

#include <string>
#include <string_view>

namespace meow {

// Key-value store of the player's settings, kept in memory and written to
// "prefs.xml" in the persistent data folder by Save(). A getter returns the
// default when the key is missing or holds another type.
class Preferences {
 public:
  Preferences() = delete;

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // How the last Load went.
  enum class LoadOutcome {
    NoFile,                // nothing saved yet: an empty store
    Loaded,                // the file, whole
    RestoredFromLastGood,  // the file was damaged; its last good copy
    Damaged,               // the file was damaged and no good copy is left: what could be read of it
  };

  // Writes the store atomically; false (store kept in memory) on failure.
  // After a save the content it replaced becomes the last good copy. A store
  // the file already holds is not written again.
  static bool Save();
  // Replaces the store with the saved file. A file that cannot be read whole
  // (an error log) gives way to its last good copy, else to its readable entries.
  static LoadOutcome Load();
  static LoadOutcome LastLoad();

  static std::string FileName() { return "prefs.xml"; }
  static std::string LastGoodFileName() { return "prefs.lastgood.xml"; }
};

}  // namespace meow
