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

  // Writes the store atomically; false (store kept in memory) on failure.
  static bool Save();
  // Replaces the store with the saved file; a missing file gives an empty
  // store, an unreadable one an empty store and an error.
  static void Load();

  static std::string FileName() { return "prefs.xml"; }
};

}  // namespace meow
