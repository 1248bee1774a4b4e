#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace meow {

// Text forms of values in the data files: plain decimal integers, "True" /
// "False" (read in any letter case) and exact fixed-notation floats.
class XmlValue {
 public:
  XmlValue() = delete;

  // An optional "-" and one or more ASCII digits, nothing else.
  static bool IsDecimalInteger(std::string_view text);
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<bool> ParseBool(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);

  static const char* BoolText(bool value) { return value ? "True" : "False"; }
  static std::string FloatText(float value);
};

}  // namespace meow
