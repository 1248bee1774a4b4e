#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/UIAnimator.h"

namespace meow {

// Draws attention to a widget: while shown, fires a trigger of its animation
// controller after `aniCooldown` seconds, once or (with `loopTrigger`) again
// and again. Starts over each time the widget is shown.
class SetUIAnimator : public Behaviour {
 public:
  Ref<UIAnimator> animator;
  std::string aniTriggerName;
  float aniCooldown = 3;
  bool notAni = false;
  bool loopTrigger = false;

 protected:
  void OnEnable() override;

 private:
  Routine Attention();
};

}  // namespace meow
