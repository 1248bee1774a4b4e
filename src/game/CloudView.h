#pragma once

#include <memory>

#include "cloud/CloudOutcome.h"
#include "cloud/SignInTask.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace meow {

class AlertView;

enum class ViewState { CloudSave = 0, CloudLoad = 1 };

// The cloud popup: connects the account and saves the three save files to
// the cloud or restores them from it. Each operation waits for its own
// result; a restore opens the loading screen only after all files are in.
// The component sits on the always-active root of its prefab; the popup,
// the blocker and the alert are children, so the alert outlives the popup.
class CloudView : public Behaviour {
 public:
  static constexpr const char* kPrefab = "CloudView";

  // The popup of the active screen (made from its prefab under the screen's
  // "Canvas" the first time), opened for a save or a restore.
  static CloudView* Open(bool isSave);

  Ref<GameObject> goCloudPanel;
  Ref<GameObject> dontTouch;
  Ref<AlertView> alertView;
  Ref<Button> okButton;
  Ref<Text> infoText;
  Ref<Text> isConnectText;
  Ref<Text> connectButtonText;  // the connect control's label
  ViewState viewState = ViewState::CloudSave;

  // For a screen's back key: the open popup takes the press (its alert
  // closes first; while a save or restore runs the press is swallowed) and
  // true is returned; false when no popup is open.
  static bool DismissOpen();
  bool DismissTop();

  void PopupCloudView(bool isSave);
  void OnGoogleConnectClick();
  void OnCloudSLButtonClick();
  void Dismiss();

 protected:
  void Awake() override;

 private:
  void RefreshConnectState();
  void StartRestore();
  void ShowAlert(std::string_view key);
  Routine CoConnectWait(std::shared_ptr<SignInTask> task);
  Routine CoSaveWait(std::shared_ptr<CloudTask> task);
  Routine CoLoadWait(std::shared_ptr<CloudTask> task);

  RoutineHandle connectWait_;
};

}  // namespace meow
