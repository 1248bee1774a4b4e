#pragma once

#include <cstdint>

namespace meow {

// A wall-clock date and time as the player's device shows it (no zone).
struct LocalDateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // Seconds since 1970-01-01 00:00:00 of the same wall clock; differences of
  // two values are plain elapsed wall-clock seconds.
  int64_t ToSeconds() const;
  static LocalDateTime FromSeconds(int64_t seconds);
  bool IsValid() const;
  LocalDateTime AddSeconds(int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }
  bool operator==(const LocalDateTime&) const = default;
};

}  // namespace meow
