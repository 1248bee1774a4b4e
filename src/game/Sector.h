#pragma once

#include <string>

namespace meow {

// One sector of the fortune wheel.
struct Sector {
  int coins = 0;
  bool bigWin = false;
  std::string label;
};

}  // namespace meow
