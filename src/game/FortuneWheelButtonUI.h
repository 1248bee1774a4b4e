#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace meow {

// The main screen's wheel button: opens the wheel and shows its cool-down.
class FortuneWheelButtonUI : public Behaviour {
 public:
  Ref<Image> coolDownImage;
  Ref<GameObject> FortuneWheelPanel;
  Ref<Text> secontText;

  void OnFortuneWheelClick();
  void InitCooldownStart();
  void InitCooldownEnd();

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace meow
