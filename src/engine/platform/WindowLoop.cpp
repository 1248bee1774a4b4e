#include "engine/platform/WindowLoop.h"

#include <malloc.h>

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
  lastTicks_ = nextFrame_ = SDL_GetPerformanceCounter();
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
  if (events_.TakeRedraw()) renderer_.ForgetShownFrame();
  const bool drawn = renderer_.DrawFrameIfChanged(window_.Width(), window_.Height());
  if (drawn) {
    window_.Present();
    if (++framesDrawn_ == 1 && onFirstPresent) onFirstPresent();
  }
  if (onFrame) onFrame(seconds);
  WaitForNextFrame(now, !drawn);
  return !QuitAsked();
}

void WindowLoop::WaitForNextFrame(uint64_t frameStart, bool still) {
  // Frames start one budget apart; a late frame starts the next one at once
  // (no catching up). Vsync, when the present waited for it, leaves little to
  // sleep. On a still screen input wakes the wait, to be answered at once; a
  // screen still for half a second is looked at only every few budgets.
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t budget = frequency / static_cast<uint64_t>(std::max(1, Application::targetFrameRate));
  stillFrames_ = still ? stillFrames_ + 1 : 0;
  // Going to rest, the heap gives the system back what the busy frames freed.
  if (stillFrames_ == kStillFramesBeforeResting + 1) malloc_trim(0);
  const uint64_t budgets = stillFrames_ > kStillFramesBeforeResting ? kRestingBudgets : 1;
  nextFrame_ = std::max(nextFrame_ + budget * budgets, frameStart);
  for (uint64_t now = SDL_GetPerformanceCounter(); now < nextFrame_; now = SDL_GetPerformanceCounter()) {
    const auto ms = static_cast<int>((nextFrame_ - now) * 1000 / frequency);
    if (ms == 0) break;
    if (!still) {
      SDL_Delay(static_cast<Uint32>(ms));
    } else if (SDL_WaitEventTimeout(nullptr, ms) == 1) {
      nextFrame_ = SDL_GetPerformanceCounter();  // frames go on from the input, not from the rest
      break;
    }
  }
}

PixelBuffer WindowLoop::Capture(int channels) { return renderer_.CaptureFrame(Width(), Height(), channels); }

}  // namespace meow
