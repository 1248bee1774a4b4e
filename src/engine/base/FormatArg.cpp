/*
 * Turns one stored argument into text by asking the variant which type it holds. Integers take
 * their padding from the format; reals and texts ignore it. Conversion goes through std::to_chars,
 * so the locale plays no part.
 */
#include "engine/base/FormatArg.h"

#include "engine/base/FloatText.h"

#include <charconv>

namespace meow {
namespace {

// Digits wanted by "D"/"Dn" (upper or lower case), or -1 when the format is not one.
int DecimalDigits(std::string_view format) {
  if (format.empty() || (format[0] != 'D' && format[0] != 'd')) return -1;
  const std::string_view digits = format.substr(1);
  // A lone "D" asks for no padding, which gives the same text as -1 does.
  if (digits.empty()) return 0;
  int count = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || count > 99) return -1;
  return count;
}

template <typename T>
std::string IntegerText(T number, int minDigits) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  std::string text(buffer, result.ptr);
  const bool negative = text[0] == '-';
  const size_t digits = text.size() - (negative ? 1 : 0);
  // The sign does not count as a digit and zeros go after it: -7 with "D3" has one digit, gets two
  // zeros at index 1 and becomes "-007".
  if (minDigits > 0 && digits < static_cast<size_t>(minDigits))
    text.insert(negative ? 1 : 0, static_cast<size_t>(minDigits) - digits, '0');
  return text;
}

std::string RealText(double number, bool isFloat) {
  // Narrowed back to float first, since the shortest text of the widened 0.1f would be
  // 0.10000000149011612 instead of 0.1.
  if (isFloat) return FloatText::Format(static_cast<float>(number));
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
  if (result.ec != std::errc()) return "?";
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
  if (const long long* number = std::get_if<long long>(&value)) return IntegerText(*number, DecimalDigits(format));
  if (const unsigned long long* number = std::get_if<unsigned long long>(&value))
    return IntegerText(*number, DecimalDigits(format));
  if (const double* real = std::get_if<double>(&value)) return RealText(*real, isFloat);
  return std::get<std::string>(value);
}

}  // namespace meow
