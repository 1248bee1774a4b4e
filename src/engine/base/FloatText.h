#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace meow {

// Float <-> text for files: "." as the decimal point, no exponent, and the
// shortest text that reads back to the same float.
class FloatText {
 public:
  FloatText() = delete;

  static std::string Format(float value);
  // Accepts plain and exponent forms; rejects trailing text, NaN, infinities
  // and values out of float range.
  static std::optional<float> Parse(std::string_view text);
};

}  // namespace meow
