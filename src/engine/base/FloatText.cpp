/*
 * Converts through std::to_chars and std::from_chars, which ignore the locale, so text written
 * under one locale reads back under another.
 */
#include "engine/base/FloatText.h"

#include <charconv>
#include <cmath>

namespace meow {

std::string FloatText::Format(float value) {
  // The largest float needs 39 integer digits; the smallest subnormal about 150 decimals.
  char buffer[200];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::optional<float> FloatText::Parse(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars stops at the first character it cannot use and also accepts "inf" and "nan".
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace meow
