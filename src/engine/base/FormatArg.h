#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace meow {

template <typename T>
concept FormatInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

// One argument of a composite format: an integer, a real number or a text.
class FormatArg {
 public:
  template <FormatInteger T>
  FormatArg(T number) {
    if constexpr (std::is_signed_v<T>)
      value = static_cast<long long>(number);
    else
      value = static_cast<unsigned long long>(number);
  }
  FormatArg(float number) : value(static_cast<double>(number)), isFloat(true) {}
  FormatArg(double number) : value(number) {}
  FormatArg(std::string text) : value(std::move(text)) {}
  FormatArg(std::string_view text) : value(std::string(text)) {}
  FormatArg(const char* text) : value(std::string(text)) {}

  // "D" or "Dn" zero-pads integers to n digits; any other format, or a
  // format on a non-integer, gives the plain text.
  std::string ToString(std::string_view format = {}) const;

 private:
  std::variant<long long, unsigned long long, double, std::string> value;
  bool isFloat = false;
};

}  // namespace meow
