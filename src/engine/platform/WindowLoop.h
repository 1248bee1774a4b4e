#pragma once

#include <cstdint>
#include <functional>

#include "engine/platform/EventPump.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/platform/Window.h"

namespace meow {

// The game in its window: events in, a frame of real time, then draw and
// present only when the frame differs from the one on screen (or the window
// lost its picture). Frames start at the target frame rate; between them the
// loop sleeps, and on a still screen input wakes it early. A screen that
// stayed still for half a second rests: it is looked at four times less
// often until something is drawn again, and the heap's free memory goes back
// to the system.
class WindowLoop : public GameLoop {
 public:
  WindowLoop(Engine& engine, Window& window);

  bool Step() override;
  PixelBuffer Capture(int channels = 4) override;
  int Width() const override { return window_.Width(); }
  int Height() const override { return window_.Height(); }
  bool Headless() const override { return false; }

  SceneRenderer& Renderer() { return renderer_; }
  // Frames drawn and presented so far (still frames are not).
  int FramesDrawn() const { return framesDrawn_; }
  // Runs once, right after the first frame is presented.
  std::function<void()> onFirstPresent;

 private:
  void WaitForNextFrame(uint64_t frameStart, bool still);

  static constexpr int kStillFramesBeforeResting = 30;
  static constexpr uint64_t kRestingBudgets = 4;

  Engine& engine_;
  Window& window_;
  EventPump events_;
  SceneRenderer renderer_;
  uint64_t lastTicks_ = 0;
  uint64_t nextFrame_ = 0;
  int framesDrawn_ = 0;
  int stillFrames_ = 0;
};

}  // namespace meow
