/*
 * Pins the clock, steps it over midnight in both directions, then hands it back to system time, so
 * code run later in the process does not inherit the pinned one.
 */
#include <gtest/gtest.h>

#include "services/Clock.h"

namespace meow {
namespace {

TEST(ClockTest, PinnedClockMovesOnlyWhenTold) {
  Clock::SetNow({2026, 12, 23, 23, 59, 30});
  EXPECT_TRUE(Clock::IsPinned());
  EXPECT_EQ(Clock::Now(), (LocalDateTime{2026, 12, 23, 23, 59, 30}));
  Clock::Advance(45);
  EXPECT_EQ(Clock::Now(), (LocalDateTime{2026, 12, 24, 0, 0, 15}));
  Clock::Advance(-3600);
  EXPECT_EQ(Clock::Now(), (LocalDateTime{2026, 12, 23, 23, 0, 15}));
  Clock::UseSystemClock();
  EXPECT_FALSE(Clock::IsPinned());
  EXPECT_TRUE(Clock::Now().IsValid());
}

}  // namespace
}  // namespace meow
