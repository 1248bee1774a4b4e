#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace meow {

class CaptureCanvas;

// The capture panel's background switch. Switching the background off hides
// it for the picture only: the stage file keeps its background record.
class TransSliderUI : public Behaviour {
 public:
  Ref<CaptureCanvas> goCaptureCanvas;
  Ref<Toggle> toggle;
  Ref<Image> image;
  Ref<GameObject> stageBG;  // the stage's background object
  int bgSeq = -1;           // the stage's background item when the panel opened
  int now = -1;             // the background now shown

  void OnTransValueButtonClick();
  // Shows the stage background again (the capture panel calls it on its way out).
  void RestoreBG();

 protected:
  void OnEnable() override;

 private:
  bool hidden_ = false;
  bool shownBefore_ = true;
};

}  // namespace meow
