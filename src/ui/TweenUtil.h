#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace meow {

// The game's standard interface animations, and the process-wide input guard
// `isTweening`: set when one of them starts, cleared when one completes.
// Guarded button handlers return at once while it is set.
class TweenUtil {
 public:
  TweenUtil() = delete;

  static inline bool isTweening = false;

  // Scale (start, start, 1) to a uniform `endVal`, overshooting (back ease-out).
  static void DoPopupOpen(float startVal, float endVal, float time, Transform* targetObj);
  // Shows the object and fades its image's alpha, colour kept.
  static void DoFadeImage(float startAlpha, float endAlpha, float time, GameObject* targetObj);
  // Shows the object and scales it uniformly.
  static void DoSizeImage(float startScale, float endScale, float time, GameObject* targetObj);
  // Slides the local x / y (quartic ease-out).
  static void DoLocalMoveX(float x, float time, Transform* moveObj);
  static void DoLocalMoveY(float y, float time, Transform* moveObj);

  // Toast routines, run by the caller on its own object.
  // Grey strip: alpha 0 → `endVal` in `time`, held until `time` + 1 s, then out; hidden at the end.
  static Routine DoFade(float endVal, float time, Ref<GameObject> targetObj);
  // Text: alpha → `endVal` in `time`, held until `time` + 0.8 s, then out; hidden at the end.
  static Routine DoTextFade(float endVal, float time, Ref<GameObject> targetObj);
};

}  // namespace meow
