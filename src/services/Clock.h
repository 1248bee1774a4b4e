#pragma once

#include <optional>

#include "services/LocalDateTime.h"

namespace meow {

// The local wall clock the game reads. Tests and the scenario runner pin it;
// otherwise it follows the system clock in the local time zone.
class Clock {
 public:
  Clock() = delete;

  static LocalDateTime Now();
  // From now on Now() returns `now` (until moved or released).
  static void SetNow(LocalDateTime now);
  // Moves a pinned clock forward (or back, with a negative value).
  static void Advance(int64_t seconds);
  // Back to the system clock.
  static void UseSystemClock();
  static bool IsPinned();

 private:
  static std::optional<LocalDateTime> pinned_;
};

}  // namespace meow
