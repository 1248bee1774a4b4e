/*
 * Both a pointer click and a direct Press() reach onClick through the same IsInteractable() check.
 */
#include "engine/ui/Button.h"

namespace meow {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnClick(PointerEvent&) { Press(); }

}  // namespace meow
