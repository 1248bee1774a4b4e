/*
 * Advances engine and audio together by one fixed step, however long the work really takes, and
 * renders into memory when a capture is requested.
 */
#include "engine/platform/HeadlessLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/AudioDevice.h"

namespace meow {

HeadlessLoop::HeadlessLoop(Engine& engine, int width, int height)
    : engine_(engine), surface_(width, height), renderer_(surface_.Renderer()) {
  renderer_.MakeCurrent();
  Input::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

bool HeadlessLoop::Step() {
  engine_.Step(kFrameSeconds);
  AudioDevice::Advance(kFrameSeconds);
  if (onFrame) onFrame(kFrameSeconds);
  // Read after onFrame, so a quit requested in the callback can end the run with this step.
  return !QuitAsked();
}

PixelBuffer HeadlessLoop::Capture(int channels) { return renderer_.CaptureFrame(Width(), Height(), channels); }

}  // namespace meow
