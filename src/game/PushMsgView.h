#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace meow {

class AlertView;

// The push-message switch of the settings popup; the choice is the
// preference "IsPush" and the subscription follows it when signed in.
class PushMsgView : public Behaviour {
 public:
  Ref<GameObject> goPushMsgPanel;
  Ref<Text> isPushText;
  Ref<Text> okButtonText;
  Ref<Text> noButtonText;
  Ref<AlertView> alertView;
  bool pushChk = false;

  void OnPushOnClick();
  void OnPushOffClick();
  void Dismiss();

 protected:
  void OnEnable() override;

 private:
  void SetPush(bool on);
  void ShowState();
};

}  // namespace meow
