#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace meow {

// Reading small hand-written values: layout fields, event arguments,
// scenario lines, preference entries.
class TextScan {
 public:
  TextScan() = delete;

  // Without leading and trailing spaces, tabs and line breaks.
  static std::string_view Trim(std::string_view text);

  // The whole text as one number in std::from_chars form; nothing when it is
  // empty, holds anything else or is out of range.
  template <class T>
  static std::optional<T> Number(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
  }
};

}  // namespace meow
