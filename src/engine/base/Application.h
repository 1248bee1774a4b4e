#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace meow {

// Process services: quitting, opening a web page, the system language.
class Application {
 public:
  using UrlOpener = std::function<bool(const std::string& url)>;

  Application() = delete;

  static void Quit();
  static bool QuitRequested();

  // Only absolute http and https URLs without spaces or control characters
  // are opened; anything else is refused with a warning.
  static bool OpenURL(std::string_view url);
  static bool IsWebUrl(std::string_view url);
  // Opens an existing local folder in the file manager (through the same
  // opener, given the absolute path); anything else is refused.
  static bool OpenFolder(const std::filesystem::path& folder);
  // Replaces the program that opens a checked URL or folder (default: xdg-open).
  static void SetUrlOpener(UrlOpener opener);

  // "Korean", "Japanese" or "English" from LC_ALL, LC_MESSAGES or LANG
  // (the first one set); any other language gives "English".
  static std::string SystemLanguage();
  static std::string LanguageFromLocale(std::string_view locale);

  static inline int targetFrameRate = 60;
};

}  // namespace meow
