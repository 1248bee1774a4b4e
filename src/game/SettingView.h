#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace meow {

class AlertView;
class TutorialView;

// The settings popup: the hub of sound, language, terms, coupon, tutorial,
// push, cloud save and load, and quitting. Sits on the popup's root object;
// showing the root opens it.
class SettingView : public Behaviour {
 public:
  static constexpr float kPopupFrom = 0.2f;
  static constexpr float kPopupTime = 0.4f;

  Ref<GameObject> goSettingPanel;
  Ref<Transform> popupWindow;
  Ref<GameObject> audioPanel;
  Ref<GameObject> localizePanel;
  Ref<GameObject> pushPanel;
  Ref<TutorialView> tutorialView;
  Ref<AlertView> alertView;
  Ref<GameObject> CheckPanel;
  Ref<Button> CheckButton;
  Ref<GameObject> cloudSaveButton;
  Ref<GameObject> cloudLoadButton;
  Ref<GameObject> restoreButton;
  Ref<GameObject> purchaseRecordButton;
  std::vector<Ref<Text>> allButtonTexts;

  void OnAudioButtonClick();
  void OnLocalizeButtonClick();
  void OnTermsButtonClick();
  void OnClick();
  void OnTutorialButtonClick();
  void OnPushMsgButtonClick();
  void OnCloudSaveButtonClick();
  void OnCloudLoadButtonClick();
  void OnQuitButtonClick();
  void DisMiss();
  void SetButtonTextInit();

  // Open while its root is shown.
  bool IsOpen() const;
  // For the back key: closes what is on top (the alert, a panel, else the
  // popup); false when the popup is not open.
  bool DismissTop();

 protected:
  void OnEnable() override;

 private:
  void ShowPanel(const Ref<GameObject>& panel);
  void OpenCloud(bool save);
  bool checkListenerAdded_ = false;
};

}  // namespace meow
