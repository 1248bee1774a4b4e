/*
 * Reads and adjusts the time values in the current engine's state; nothing here advances the
 * clock.
 */
#include "engine/core/Time.h"

#include "engine/core/EngineState.h"

namespace meow {

namespace {
TimeState& T() { return Engine::Current().State().time; }
}  // namespace

float Time::DeltaTime() { return T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::TimeSinceStart() { return T().time; }
double Time::RealtimeSinceStartup() { return T().realtime; }
float Time::TimeScale() { return T().timeScale; }
// A negative scale is stored as 0, so time cannot be set to run backwards.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // Zero or negative lengths are ignored and the previous step stays.
  if (seconds > 0) T().fixedDeltaTime = seconds;
}
uint64_t Time::FrameCount() { return T().frameCount; }

}  // namespace meow
