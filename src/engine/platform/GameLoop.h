#pragma once

#include <functional>

#include "engine/base/Application.h"
#include "engine/platform/PixelBuffer.h"

namespace meow {

class Engine;

// Runs engine frames on some surface. `onFrame` runs after each frame with
// the game seconds that frame took.
class GameLoop {
 public:
  virtual ~GameLoop() = default;

  // One frame; false once the run should end (window closed, quit requested).
  virtual bool Step() = 0;
  // The whole screen as it is now drawn, logical size.
  virtual PixelBuffer Capture(int channels = 4) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Headless() const = 0;

  std::function<void(double seconds)> onFrame;

 protected:
  // A quit asked while this loop runs (one asked before belongs to an earlier run).
  bool QuitAsked() const { return Application::QuitRequested() && !quitBefore_; }

 private:
  bool quitBefore_ = Application::QuitRequested();
};

}  // namespace meow
