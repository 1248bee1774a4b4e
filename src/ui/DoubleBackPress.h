#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace meow {

// The back key of a screen: a press first closes what is open; with nothing
// open, two presses within half a second ask once whether to quit. Stepped
// every frame by the screen's manager, which owns the reset routine.
class DoubleBackPress {
 public:
  static constexpr float kWindowSeconds = 0.5f;

  int ClickCount = 0;

  void Step(Behaviour& owner, const std::function<bool()>& dismissAll, const std::function<void()>& quitAlert);
  void DoubleClick() { ClickCount = 0; }

 private:
  static Routine ResetAfterWindow(DoubleBackPress* self);
  RoutineHandle pending_;
};

}  // namespace meow
