#pragma once

#include <cstdint>

#include "engine/platform/EventPump.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/platform/Window.h"

namespace meow {

// The game in its window: events in, a frame of real time (capped), draw,
// present. Paced by vsync, else by the target frame rate.
class WindowLoop : public GameLoop {
 public:
  WindowLoop(Engine& engine, Window& window);

  bool Step() override;
  PixelBuffer Capture(int channels = 4) override;
  int Width() const override { return window_.Width(); }
  int Height() const override { return window_.Height(); }
  bool Headless() const override { return false; }

  SceneRenderer& Renderer() { return renderer_; }

 private:
  Engine& engine_;
  Window& window_;
  EventPump events_;
  SceneRenderer renderer_;
  uint64_t lastTicks_ = 0;
};

}  // namespace meow
