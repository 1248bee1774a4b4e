#pragma once

#include <functional>

namespace meow {

class Text;

// What a screen offers the game state while it is shown: its coin label and
// the rebuild that shows new lock states after an item grant.
struct ScreenHooks {
  std::function<Text*()> coinLabel;
  std::function<void()> refreshItems;
};

}  // namespace meow
