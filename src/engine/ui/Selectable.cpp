/*
 * Derives a widget's look from its interactable flag, the canvas groups above it and the pressed
 * flag. Presses, releases, enabling, disabling and SetInteractable update that state and then call
 * ApplyState, which shows it on the target graphic. Disabled wins over pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace meow {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetGameObject()->GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetGameObject());
}

void Selectable::SetInteractable(bool value) {
  interactable = value;
  if (!value) pressed_ = false;
  ApplyState();
}

void Selectable::OnPress(PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyState();
}

void Selectable::OnRelease(PointerEvent&) {
  // Cleared without an interactable check, so a widget blocked in the middle of a press does not
  // stay pressed.
  pressed_ = false;
  ApplyState();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyState();
}

void Selectable::ApplyState() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  bool disabled = !interactable || !CanvasGroup::AllowsInteraction(*GetGameObject());
  switch (transition) {
    case Transition::None:
      break;
    case Transition::ColorTint:
      g->tint = disabled ? disabledColor : pressed_ ? pressedColor : normalColor;
      break;
    case Transition::SpriteSwap: {
      auto* image = dynamic_cast<Image*>(g);
      if (!image) break;
      std::shared_ptr<Sprite> special = disabled ? disabledSprite : pressed_ ? pressedSprite : nullptr;
      if (special) {
        // Saved only on leaving the normal look; going straight from pressed to disabled would
        // otherwise store the pressed sprite as the normal one.
        if (!haveNormalSprite_) {
          normalSprite_ = image->sprite;
          haveNormalSprite_ = true;
        }
        image->sprite = special;
      } else if (haveNormalSprite_) {
        image->sprite = normalSprite_;
        // Forgetting the saved sprite lets the next swap capture whatever the image shows by then.
        haveNormalSprite_ = false;
      }
      break;
    }
  }
}

}  // namespace meow
