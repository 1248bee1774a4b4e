#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace meow {

// The sound settings panel: a switch and a volume slider for the music and
// for the effects. Changes apply live through the audio manager; OK stores
// them, Cancel restores the state the panel opened with. A switched-off
// channel is muted and keeps its volume, shown on its disabled slider.
class AudioSettingView : public Behaviour {
 public:
  Ref<GameObject> AudioPanel;
  Ref<Slider> sliderBGM;
  Ref<Slider> sliderSFX;
  Ref<Image> BGMImg;
  Ref<Image> SFXImg;
  Ref<Image> BGMOnButtonImg;
  Ref<Image> SFXOnButtonImg;

  float startBGMVolume = 0;
  float startSFXVolume = 0;
  bool startIsOnBGM = true;
  bool startIsOnSFX = true;
  float nowBGMVolume = 0;
  float nowSFXVolume = 0;
  bool nowIsOnBGM = true;
  bool nowIsOnSFX = true;
  float prevBGMVolume = 0;
  float prevSFXVolume = 0;
  bool prevIsOnBGM = true;
  bool prevIsOnSFX = true;

  // Reads the audio manager's state (also done each time the panel is shown).
  void Init();
  void OnBGMStopButtonClick();
  void OnSFXStopButtonClick();
  void OnBGMSliderValChange();
  void OnSFXSliderValChange();
  void OnOKButtonClick();
  void OnCancelButtonClick();
  void Dismiss();
  void SetBGMStopImage(bool isOn);
  void SetSFXStopImage(bool isOn);

 protected:
  void OnEnable() override { Init(); }
};

}  // namespace meow
