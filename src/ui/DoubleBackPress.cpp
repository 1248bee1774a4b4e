/*
 * A press only adds to the count; the quit question comes on a later step without a press. The
 * window runs from the first counted press and is not extended by the next.
 */
#include "ui/DoubleBackPress.h"

#include "engine/core/Input.h"

namespace meow {

void DoubleBackPress::Step(Behaviour& owner, const std::function<bool()>& dismissAll,
                           const std::function<void()>& quitAlert) {
  if (Input::GetBackDown()) {
    if (dismissAll()) return;
    ++ClickCount;
    if (!owner.IsRoutineRunning(pending_)) pending_ = owner.StartRoutine(ResetAfterWindow(this));
  } else if (ClickCount == 2 && owner.IsRoutineRunning(pending_)) {
    quitAlert();
    // A count of 3 keeps the question from repeating until the routine resets it.
    ++ClickCount;
  }
}

Routine DoubleBackPress::ResetAfterWindow(DoubleBackPress* self) {
  co_await WaitSeconds{kWindowSeconds};
  self->DoubleClick();
}

}  // namespace meow
