/*
 * Reads local time from the pinned value if there is one, otherwise from the system.
 */
#include "services/Clock.h"

#include <ctime>

namespace meow {

std::optional<LocalDateTime> Clock::pinned_;

LocalDateTime Clock::Now() {
  if (pinned_) return *pinned_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0. A leap second, 60, becomes 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
          local.tm_sec % 60};
}

void Clock::SetNow(LocalDateTime now) { pinned_ = now; }

void Clock::Advance(int64_t seconds) {
  // On an unpinned clock this pins it, at the current system time plus the offset.
  pinned_ = Now().AddSeconds(seconds);
}

void Clock::UseSystemClock() { pinned_.reset(); }

bool Clock::IsPinned() { return pinned_.has_value(); }

}  // namespace meow
