#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace meow {

// The text table: one row per key, one column per language ("Korean",
// "English", "Japanese"), loaded from a CSV sheet whose header starts with "key".
class Localization {
 public:
  Localization() = delete;

  // Replaces the table; on false (malformed sheet) the old table stays.
  static bool LoadSheet(std::string_view csvText);

  // A change of language raises the language listeners, in the order added.
  static void SetLanguage(std::string language);
  static int AddLanguageListener(std::function<void()> listener);
  static void RemoveLanguageListener(int id);
  static const std::string& Language();

  // The text in the current language; an empty or missing cell falls back
  // to English, then to the key itself, with a warning.
  static std::string Get(std::string_view key);
  static bool Has(std::string_view key);
  // Whether `text` is the text of `key` in any language of the sheet.
  static bool IsTextOfKey(std::string_view key, std::string_view text);
};

}  // namespace meow
