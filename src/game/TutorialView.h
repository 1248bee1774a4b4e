#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace meow {

class TutorialImgUI;

// The picture tutorial of the settings popup: pages turned by buttons or
// swipes, shown instead of the settings objects.
class TutorialView : public Behaviour {
 public:
  struct FontSizes {
    float title, text, addText;
  };
  static FontSizes FontSizesFor(const std::string& language);

  Ref<GameObject> tutorialPanel;
  Ref<GameObject> settingViewObj;
  Ref<GameObject> SettingBackObj;
  int index = 0;
  std::vector<Ref<TutorialImgUI>> tutorialImgUI;

  void InitTutorial();
  void StartTutorial();
  void OnPrevButtonClick();
  void OnNextButtonClick();
  void Dismiss();

 private:
  void ShowPage();
};

}  // namespace meow
