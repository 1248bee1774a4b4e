/*
 * Converts ints, bools and floats between data file text and C++ values, with no state. Input that
 * does not fit yields nullopt, so a caller can tell bad text from 0 or false, and floats are
 * delegated to the engine's FloatText.
 */
#include "data/XmlValue.h"

#include <cstdint>
#include <limits>

#include "engine/base/FloatText.h"

namespace meow {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// Checks the form only, not the range: "99999999999" passes here, while ParseInt returns nullopt
// for it when int has 32 bits.
bool XmlValue::IsDecimalInteger(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<int> XmlValue::ParseInt(std::string_view text) {
  // One pass: catalogs are read attribute by attribute at every start.
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty()) return std::nullopt;
  // One above the largest int, so the digits of the smallest int get through. With a 32-bit int,
  // "-2147483648" reaches exactly limit and is negated, while "2147483648" also leaves the loop
  // and is refused by the check after it.
  constexpr int64_t limit = int64_t{std::numeric_limits<int>::max()} + 1;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Testing after each digit keeps value far below the int64_t range, however long the text is.
    if (value > limit) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<bool> XmlValue::ParseBool(std::string_view text) {
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

std::optional<float> XmlValue::ParseFloat(std::string_view text) { return meow::FloatText::Parse(text); }

std::string XmlValue::FloatText(float value) { return meow::FloatText::Format(value); }

}  // namespace meow
