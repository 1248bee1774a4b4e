/*
 * Works on the cool-down fields of InGameManager and keeps no state of its own. Start clears
 * canSlider and restarts the clock, Over and Fill measure wheelUpdateTime against ITEM_COOL_TIME,
 * and Countdown formats the minutes and seconds. Without a manager the cool-down counts as over
 * and the countdown text is empty.
 */
#include "game/WheelCooldown.h"

#include <algorithm>

#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "engine/base/CompositeFormat.h"
#include "engine/core/Time.h"
#include "game/InGameManager.h"

namespace meow {
namespace {

// Hermite interpolation from `from` to `to` by t (clamped to 0..1).
float SmoothStep(float from, float to, float t) {
  const float x = std::clamp(t, 0.0f, 1.0f);
  return from + (to - from) * x * x * (3 - 2 * x);
}

}  // namespace

void WheelCooldown::Start() {
  InGameManager* game = InGameManager::Instance;
  if (!game) return;
  game->canSlider = false;
  game->wheelStartTime = static_cast<float>(Time::RealtimeSinceStartup());
  game->wheelUpdateTime = 0;
}

void WheelCooldown::End() {
  if (InGameManager* game = InGameManager::Instance) game->canSlider = true;
}

bool WheelCooldown::Over() {
  InGameManager* game = InGameManager::Instance;
  return !game || game->wheelUpdateTime >= static_cast<float>(ObjectInfo::ITEM_COOL_TIME);
}

float WheelCooldown::Fill() {
  if (Over()) return 1;
  // Over() has returned false, which proves that Instance is not null here.
  const float t = InGameManager::Instance->wheelUpdateTime / static_cast<float>(ObjectInfo::ITEM_COOL_TIME);
  // A quarter of the time gives 0.0625 * 2.5 = 0.15625, so the fill starts slower than the clock
  // and catches up at the halfway point.
  return SmoothStep(0, 100, t) * 0.01f;
}

std::string WheelCooldown::Countdown() {
  InGameManager* game = InGameManager::Instance;
  if (!game) return {};
  return CompositeFormat(StringInfo::WheelTimeFormat, {game->wheelMin, game->wheelSecond});
}

}  // namespace meow
