#pragma once

#include "engine/core/Behaviour.h"

namespace meow {

// Applies to every graphic and widget under its object: alpha multiplies the
// drawn alpha, `interactable` false disables the widgets, `blocksRaycasts`
// false makes the graphics invisible to pointer ray casts.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // False when any enabled CanvasGroup above (or on) the object is not interactable.
  static bool AllowsInteraction(const class GameObject& object);
};

}  // namespace meow
