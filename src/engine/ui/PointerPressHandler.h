#pragma once

#include "engine/ui/PointerEvent.h"

namespace meow {

// Implemented by widget components that take presses. The event system sends
// a press to the first handler on the hit object or above it; that handler
// keeps the pointer until release. A click follows when the release is over
// the same handler and no drag took the gesture.
class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void OnPress(PointerEvent&) {}
  virtual void OnRelease(PointerEvent&) {}
  virtual void OnClick(PointerEvent&) {}
};

}  // namespace meow
