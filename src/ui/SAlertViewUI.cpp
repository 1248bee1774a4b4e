/*
 * Activates the object, then starts two fades side by side, one for the strip and one for the
 * label.
 */
#include "ui/SAlertViewUI.h"

#include "ui/TweenUtil.h"

namespace meow {

void SAlertViewUI::SAlert(const std::string& text) {
  GetGameObject()->SetActive(true);
  StartRoutine(TweenUtil::DoFade(kStripAlpha, kFadeTime, GetGameObject()));
  if (Text* label = thisText.Get()) {
    StartRoutine(TweenUtil::DoTextFade(1.0f, kFadeTime, label->GetGameObject()));
    label->SetText(text);
  }
}

}  // namespace meow
