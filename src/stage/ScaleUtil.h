#pragma once

#include "engine/core/Math.h"
#include "stage/ToolHandle.h"

namespace meow {

// The scale handle: scales the object about its position at press by the
// ratio of the pointer's distance to the handle's, within the kind's bounds;
// the scale is stored on release.
class ScaleUtil : public ToolHandle {
 public:
  static constexpr float SCALE_MIN = 0.6f;
  static constexpr float SCALE_MAX = 1.6f;
  static constexpr float TEXT_SCALE_MIN = 0.8f;
  static constexpr float TEXT_SCALE_MAX = 3.0f;

  float charStartScale = 1;
  Vec2 zeroScalePosition;
  Vec2 prevScalePosition;
  Vec2 nowScalePosition;
  Vec2 startPosition;
  float ratio = 1;
  float newRatio = 1;

  void OnPointerDown() override;
  void OnPointerHeld() override;
  void OnPointerUp() override;

  // One held step with the pointer at `pointerWorld`.
  void ScaleStep(Vec2 pointerWorld);

 private:
  void SetScale(float value);
  bool pressActed_ = false;
};

}  // namespace meow
