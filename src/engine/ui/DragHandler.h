#pragma once

#include "engine/ui/PointerEvent.h"

namespace meow {

// Implemented by widget components that follow drags (scroll views). Once the
// pointer moves past the event system's drag threshold, the first handler on
// the hit object or above it gets the drag; if it is not the press handler,
// the press is released without a click.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(PointerEvent&) {}
  virtual void OnDrag(PointerEvent&) {}
  virtual void OnEndDrag(PointerEvent&) {}
};

}  // namespace meow
