#pragma once

#include <string>

namespace meow {

// The wheel's cool-down as the button and the panel show it, from the game
// state's clock.
class WheelCooldown {
 public:
  WheelCooldown() = delete;

  // The cool-down begins now; End() frees the wheel at once.
  static void Start();
  static void End();
  static bool Over();
  // 1 once over; before that an eased fraction of the elapsed time.
  static float Fill();
  // "00 : 03" while cooling down.
  static std::string Countdown();
};

}  // namespace meow
