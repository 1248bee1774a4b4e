/*
 * Colours the spin control and passes a permitted tap on to WheelController. Two flags hold it
 * back: with canWheel false a tap does nothing, while interactable, read after the view's
 * SetWheelInteractable call, turns the tap into a cooldown alert.
 */
#include "game/SpinButton.h"

#include "engine/tween/Tween.h"
#include "game/FortuneWheelView.h"
#include "game/WheelController.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

constexpr Color kGrey{0.55f, 0.55f, 0.55f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kFlash{1, 0.85f, 0.6f, 1};
constexpr float kFlashSeconds = 0.15f;

}  // namespace

void SpinButton::SetCanWheel(bool can) {
  canWheel = can;
  if (Image* target = image.Get()) {
    // A flash still running would go on writing the colour and paint over the grey.
    Tween::Kill(target);
    target->color = can ? kWhite : kGrey;
  }
}

void SpinButton::OnSpinClick() {
  if (TweenUtil::isTweening || !canWheel) return;
  FortuneWheelView* view = fortuneWheelView.Get();
  if (!view) return;
  view->SetWheelInteractable();
  if (!interactable) {
    view->AlertCooldown();
    return;
  }
  if (wheelController) wheelController->StartSpin();
  if (Image* target = image.Get()) {
    target->color = kFlash;
    Tween::Value(target, 0, 1, kFlashSeconds, [target](float t) {
      // Fades from kFlash to kWhite: at t = 0.5 green is 0.925 and blue 0.8.
      target->color = {Lerp(kFlash.r, kWhite.r, t), Lerp(kFlash.g, kWhite.g, t), Lerp(kFlash.b, kWhite.b, t), 1};
    });
  }
}

}  // namespace meow
