#pragma once

#include "engine/platform/GameLoop.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/SceneRenderer.h"

namespace meow {

// The game with no window: every frame is exactly 1/60 s of game clock
// (audio included), and nothing is drawn until a capture asks for it.
class HeadlessLoop : public GameLoop {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  HeadlessLoop(Engine& engine, int width = 1080, int height = 1920);

  bool Step() override;
  PixelBuffer Capture(int channels = 4) override;
  int Width() const override { return surface_.Width(); }
  int Height() const override { return surface_.Height(); }
  bool Headless() const override { return true; }

  SceneRenderer& Renderer() { return renderer_; }

 private:
  Engine& engine_;
  HeadlessSurface surface_;
  SceneRenderer renderer_;
};

}  // namespace meow
