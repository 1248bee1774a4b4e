#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace meow {

class Button;

// The main screen's button that slides the bottom tool bar out of sight and
// back by its own height.
class UpDownButtonUI : public Behaviour {
 public:
  static constexpr float kMoveSeconds = 0.2f;

  Ref<Image> image;
  Ref<Button> button;
  bool isOn = true;  // the bar is up
  Ref<RectTransform> BottomToolBar;

  void OnUpDownButtonClick();
};

}  // namespace meow
