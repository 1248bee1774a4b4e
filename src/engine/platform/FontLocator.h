#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/FontFace.h"

namespace meow {

// Finds installed fonts through fontconfig. Korean and Japanese need faces
// that cover Hangul, or kana and kanji; every other language gets a Latin face.
class FontLocator {
 public:
  // Face for a language name ("Korean", "English", "Japanese"); cached per name.
  static std::optional<FontFace> ForLanguage(std::string_view language);
  // Best face for a fontconfig pattern ("sans-serif:lang=ko") that covers every
  // code point of `mustCover` (UTF-8).
  static std::optional<FontFace> Match(const std::string& pattern, std::string_view mustCover);
};

}  // namespace meow
