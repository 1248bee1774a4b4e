/*
 * Scans the format once from left to right, copying plain text and replacing each valid item with
 * its argument's text. Argument text goes straight to the output and is not scanned again, so
 * braces inside it stay as they are.
 */
#include "engine/base/CompositeFormat.h"

#include "engine/base/Log.h"

#include <charconv>

namespace meow {
namespace {

// The format view points into the caller's format string and must not outlive it.
struct Item {
  size_t index;
  std::string_view format;
};

// Parses the inside of "{...}": an argument number, then an optional ":format".
bool ParseItem(std::string_view inside, Item& item) {
  const size_t colon = inside.find(':');
  const std::string_view number = inside.substr(0, colon);
  // Six digits at most; a longer number is refused even if it is only leading zeros.
  if (number.empty() || number.size() > 6) return false;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), item.index);
  // The number must be used up entirely, so "{0 }" and "{-1}" are malformed.
  if (result.ec != std::errc() || result.ptr != number.data() + number.size()) return false;
  item.format = colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
  return true;
}

}  // namespace

std::string CompositeFormat(std::string_view format, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(format.size());
  bool malformed = false;
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    // Tested before items, so "{{0}}" comes out as "{0}".
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      // Stops at the nearest brace of either kind. In "{0{1}" the first brace is malformed and
      // copied alone, and scanning resumes behind it, so "{1}" is still filled.
      const size_t close = format.find_first_of("{}", i + 1);
      Item item{};
      if (close != std::string_view::npos && format[close] == '}' &&
          ParseItem(format.substr(i + 1, close - i - 1), item) && item.index < args.size()) {
        out += args[item.index].ToString(item.format);
        i = close + 1;
        continue;
      }
      malformed = true;
    } else if (c == '}') {
      malformed = true;
    }
    out += c;
    ++i;
  }
  // One warning per call, however many items were bad.
  if (malformed) {
    std::string message = "CompositeFormat: malformed or unmatched item in \"";
    message += format;
    message += "\"";
    Log::Warning(message);
  }
  return out;
}

}  // namespace meow
