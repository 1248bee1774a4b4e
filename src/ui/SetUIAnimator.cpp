/*
 * Enabling looks up the controller on the same object and starts a routine that reads `notAni`
 * before each wait, not after it.
 */
#include "ui/SetUIAnimator.h"

#include "engine/core/GameObject.h"

namespace meow {

void SetUIAnimator::OnEnable() {
  animator = GetGameObject()->GetComponent<UIAnimator>();
  StartRoutine(Attention());
}

Routine SetUIAnimator::Attention() {
  while (!notAni) {
    co_await WaitSeconds{aniCooldown};
    if (UIAnimator* controller = animator.Get()) controller->SetTrigger(aniTriggerName);
    if (!loopTrigger) break;
  }
}

}  // namespace meow
