#pragma once

#include <string>
#include <string_view>

namespace meow {

// UTF-8 helpers; malformed bytes decode as U+FFFD, one per bad byte.
class Utf8 {
 public:
  static std::u32string Decode(std::string_view text);
  static std::string Encode(std::u32string_view codePoints);
  static void Append(std::string& out, char32_t codePoint);
  // The first `maxCodePoints` code points of `text` (all of it when shorter).
  static std::string Truncate(std::string_view text, size_t maxCodePoints);
};

}  // namespace meow
