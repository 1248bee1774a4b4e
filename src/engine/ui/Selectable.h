#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerPressHandler.h"

namespace meow {

class Image;

// Base of pressable widgets. `transition` shows the state on `targetGraphic`:
// ColorTint sets its tint (normal / pressed / disabled colour), SpriteSwap
// shows `pressedSprite` / `disabledSprite` on an Image target instead of the
// sprite it had.
class Selectable : public Behaviour, public PointerPressHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> disabledSprite;

  // Interactable, active and enabled, and allowed by every CanvasGroup above.
  bool IsInteractable() const;
  void SetInteractable(bool value);
  bool IsPressed() const { return pressed_; }

  void OnPress(PointerEvent& e) override;
  void OnRelease(PointerEvent& e) override;

 protected:
  void Awake() override;
  void OnEnable() override { ApplyState(); }
  void OnDisable() override;
  void ApplyState();

 private:
  bool pressed_ = false;
  std::shared_ptr<Sprite> normalSprite_;
  bool haveNormalSprite_ = false;
};

}  // namespace meow
