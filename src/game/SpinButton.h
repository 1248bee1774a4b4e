#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace meow {

class FortuneWheelView;
class WheelController;

// The wheel's spin control: grey and dead once nothing is left to win.
class SpinButton : public Behaviour {
 public:
  bool canWheel = true;
  bool interactable = true;
  Ref<FortuneWheelView> fortuneWheelView;
  Ref<WheelController> wheelController;  // its click starts the spin
  Ref<Image> image;

  void SetCanWheel(bool can);
  void OnSpinClick();
};

}  // namespace meow
