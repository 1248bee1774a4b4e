/*
 * Writes a date-time as fixed-width text and reads it back from several regional layouts. Reading
 * splits the text into numbers and an optional half-day marker, picks the date order from digit
 * counts and separators, then converts a 12-hour clock and checks the result.
 */
#include "game/DateTimeText.h"

#include <array>
#include <cstdio>
#include <vector>

namespace meow {
namespace {

enum class Meridiem { None, Am, Pm };

struct Number {
  int value;
  int digits;
  char separatorBefore;  // the last separator seen before the number
};

constexpr std::array<std::pair<std::string_view, Meridiem>, 8> kMeridiems = {{
    {"AM", Meridiem::Am}, {"PM", Meridiem::Pm}, {"am", Meridiem::Am}, {"pm", Meridiem::Pm},
    {"오전", Meridiem::Am}, {"오후", Meridiem::Pm}, {"午前", Meridiem::Am}, {"午後", Meridiem::Pm},
}};

// Splits into numbers and one optional AM/PM marker; anything else fails.
bool Tokenize(std::string_view text, std::vector<Number>& numbers, Meridiem& meridiem) {
  char separator = ' ';
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      int value = 0;
      int digits = 0;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // At most four digits per number keeps value at 9999 or below, so it cannot overflow; an
        // unbroken 20261223 is refused.
        if (++digits > 4) return false;
        value = value * 10 + (text[i] - '0');
        ++i;
      }
      numbers.push_back({value, digits, separator});
      // Reset so that a separator counts only for the number right after it.
      separator = ' ';
      continue;
    }
    if (c == '-' || c == '/' || c == '.' || c == ':') {
      separator = c;
      ++i;
      continue;
    }
    if (c == ' ' || c == 'T' || c == ',') {
      ++i;
      continue;
    }
    bool matched = false;
    for (const auto& [word, kind] : kMeridiems) {
      // Compared as bytes at i; skipping the whole word keeps the rest of a multi-byte marker from
      // being read as unknown text.
      if (text.substr(i).starts_with(word)) {
        if (meridiem != Meridiem::None) return false;
        meridiem = kind;
        i += word.size();
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

}  // namespace

std::string DateTimeText::Format(const LocalDateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buffer;
}

std::optional<LocalDateTime> DateTimeText::Parse(std::string_view text) {
  std::vector<Number> n;
  Meridiem meridiem = Meridiem::None;
  if (!Tokenize(text, n, meridiem) || (n.size() != 5 && n.size() != 6)) return std::nullopt;

  LocalDateTime t;
  if (n[0].digits == 4) {  // year first: ISO, Korean, Japanese, Chinese forms
    t.year = n[0].value;
    t.month = n[1].value;
    t.day = n[2].value;
  } else if (n[2].digits == 4) {  // year last: day or month first
    // 23.12.2026 is day first by its dot and 23/12/2026 by its 23, while 12/23/2026 and 05/06/2026
    // are read month first.
    const bool dayFirst = n[1].separatorBefore == '.' || n[0].value > 12;
    t.year = n[2].value;
    t.month = dayFirst ? n[1].value : n[0].value;
    t.day = dayFirst ? n[0].value : n[1].value;
  } else {
    return std::nullopt;
  }
  t.hour = n[3].value;
  t.minute = n[4].value;
  t.second = n.size() == 6 ? n[5].value : 0;
  if (meridiem != Meridiem::None) {
    if (t.hour < 1 || t.hour > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 4 PM becomes 16.
    if (meridiem == Meridiem::Am && t.hour == 12) t.hour = 0;
    if (meridiem == Meridiem::Pm && t.hour != 12) t.hour += 12;
  }
  if (!t.IsValid()) return std::nullopt;
  return t;
}

}  // namespace meow
