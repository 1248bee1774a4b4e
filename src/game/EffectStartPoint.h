#pragma once

#include "engine/core/Math.h"

namespace meow {

// A part of an effect template that starts from a given world point instead
// of the effect's own position (the coin flight).
class EffectStartPoint {
 public:
  virtual ~EffectStartPoint() = default;
  virtual void SetStartPosition(Vec3 position) = 0;
};

}  // namespace meow
