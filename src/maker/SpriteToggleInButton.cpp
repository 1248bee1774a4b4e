/*
 * Passes the button's sibling index to its strip as the image to highlight.
 */
#include "maker/SpriteToggleInButton.h"

#include "engine/core/Transform.h"

namespace meow {

void SpriteToggleInButton::OnClickThis() {
  if (dontSetImage || !spToggleUI) return;
  spToggleUI->SetImageToggle(GetTransform()->GetSiblingIndex());
}

}  // namespace meow
