#pragma once

#include <cstdint>

namespace meow {

// Frame time of the running engine. The clock is driven by `Engine::Step`,
// so tests decide exactly how much time passes.
class Time {
 public:
  static float DeltaTime();           // scaled seconds of this frame
  static float UnscaledDeltaTime();   // real seconds of this frame
  static double TimeSinceStart();     // scaled seconds since the engine started
  static double RealtimeSinceStartup();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();      // length of one fixed step
  static void SetFixedDeltaTime(float seconds);
  static uint64_t FrameCount();
};

}  // namespace meow
