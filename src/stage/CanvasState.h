#pragma once

namespace meow {

// Which main-screen panel is shown.
enum class CanvasState { mainCanvas = 0, slCanvas = 1, captureCanvas = 2 };

}  // namespace meow
