#pragma once

#include "engine/core/Math.h"

namespace meow {

// Effects are started at world points (the main camera's space) and drawn on
// a canvas of their own, whose positions are screen pixels.
class EffectSpace {
 public:
  EffectSpace() = delete;

  // The screen point of a world point (unchanged without a main camera).
  static Vec3 ToScreen(Vec3 world);
  // The world point of a screen point (unchanged without a main camera).
  static Vec3 ToWorld(Vec3 screen);
  // Screen pixels per world unit (1 without a main camera).
  static float PixelsPerUnit();
};

}  // namespace meow
