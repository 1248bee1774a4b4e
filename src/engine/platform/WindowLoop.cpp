#include "engine/platform/WindowLoop.h"

#include <algorithm>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/ScreenKeyboard.h"
#include "engine/platform/AudioDevice.h"

namespace meow {

WindowLoop::WindowLoop(Engine& engine, Window& window)
    : engine_(engine), window_(window), events_(window.Height()), renderer_(window.Renderer()) {
  renderer_.MakeCurrent();
  Input::SetScreenSize({static_cast<float>(window.Width()), static_cast<float>(window.Height())});
  ScreenKeyboard::SetSupported(true);
  lastTicks_ = SDL_GetPerformanceCounter();
}

bool WindowLoop::Step() {
  if (!events_.Poll()) return false;
  const uint64_t now = SDL_GetPerformanceCounter();
  double seconds = static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastTicks_ = now;
  // A stall (window dragged, debugger) counts as one slow frame, not a jump.
  seconds = std::clamp(seconds, 0.0, 0.1);
  engine_.Step(seconds);
  AudioDevice::Advance(seconds);
  renderer_.DrawFrame(window_.Width(), window_.Height());
  window_.Present();
  if (onFrame) onFrame(seconds);
  // Without vsync, hold to the target frame rate.
  const int target = std::max(1, Application::targetFrameRate);
  const double spent =
      static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double budget = 1.0 / target;
  if (spent < budget * 0.5) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000 * 0.9));
  return !QuitAsked();
}

PixelBuffer WindowLoop::Capture(int channels) { return renderer_.CaptureFrame(Width(), Height(), channels); }

}  // namespace meow
