#pragma once

namespace meow {

// The layout step of the UI: refits every canvas to the screen, applies
// anchor changes, content size fitters and layout groups, outermost first.
class CanvasUpdate {
 public:
  static void Run();
};

}  // namespace meow
