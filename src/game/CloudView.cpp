/*
 * Runs the cloud popup: opening it for a save or a restore, signing in, and polling the started
 * task until it ends. Button handlers start a task and hand it to a coroutine, which reports the
 * result through the alert. The dontTouch blocker is raised before a save or restore starts and
 * lowered when its task is ready, and DismissTop reads it to tell whether the popup may close.
 * viewState, set on opening, decides what the OK button does.
 */
#include "game/CloudView.h"

#include "cloud/CloudManager.h"
#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "engine/base/Localization.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Image.h"
#include "game/InGameManager.h"
#include "ui/AlertView.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

// A finished task is noticed at most about this long after it ends, at the next poll.
constexpr float kPollSeconds = 0.1f;
constexpr int kAlertTextSize = 36;

bool Connected() { return CloudManager::Instance && CloudManager::Instance->HasConnectedUser(); }

}  // namespace

CloudView* CloudView::Open(bool isSave) {
  // An existing view is reused, so the prefab is instantiated only when none is found; without a
  // "Canvas" it is made with no parent.
  CloudView* view = GameObject::FindObjectOfType<CloudView>();
  if (!view) {
    GameObject* canvas = SceneManager::FindByPath("Canvas");
    GameObject* made = Prefab::Instantiate(kPrefab, canvas ? canvas->GetTransform() : nullptr);
    view = made ? made->GetComponentInChildren<CloudView>() : nullptr;
  }
  if (view) view->PopupCloudView(isSave);
  return view;
}

bool CloudView::DismissOpen() {
  CloudView* view = GameObject::FindObjectOfType<CloudView>();
  return view && view->DismissTop();
}

bool CloudView::DismissTop() {
  // The order matters: the alert can still be open after the panel has closed, so it is tried
  // before the panel is looked at.
  if (AlertView* alert = alertView.Get(); alert && alert->DismissIfOpen()) return true;
  GameObject* panel = goCloudPanel.Get();
  if (!panel || !panel->ActiveSelf()) return false;
  // An active blocker means a save or restore is running; the panel then stays, yet true is still
  // returned so the screen does not act on the key.
  if (GameObject* blocker = dontTouch.Get(); !blocker || !blocker->ActiveSelf()) Dismiss();
  return true;
}

void CloudView::Awake() {
  if (GameObject* panel = goCloudPanel.Get()) panel->SetActive(false);
  if (GameObject* blocker = dontTouch.Get()) blocker->SetActive(false);
}

void CloudView::PopupCloudView(bool isSave) {
  if (GameObject* panel = goCloudPanel.Get()) panel->SetActive(true);
  viewState = isSave ? ViewState::CloudSave : ViewState::CloudLoad;
  if (Text* info = infoText.Get()) {
    info->text = Localization::Get(isSave ? StringInfo::CloudSaveText : StringInfo::CloudLoadText);
  }
  if (Text* label = connectButtonText.Get()) label->text = Localization::Get(StringInfo::CloudConnect);
  RefreshConnectState();
}

// Takes a snapshot of the connection for the OK button and the ON/OFF label. It is not updated by
// itself, so it must be called again whenever the connection may have changed, as on opening and
// after a sign-in attempt.
void CloudView::RefreshConnectState() {
  const bool connected = Connected();
  if (Button* ok = okButton.Get()) {
    ok->interactable = connected;
    if (Image* image = ok->GetGameObject()->GetComponent<Image>()) {
      image->color = connected ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
    }
  }
  if (Text* state = isConnectText.Get()) {
    state->text = connected ? "ON" : "OFF";
    state->color = connected ? ObjectInfo::seemsBlue : ObjectInfo::seemsRed;
  }
}

void CloudView::OnGoogleConnectClick() {
  if (TweenUtil::isTweening || !CloudManager::Instance || Connected()) return;
  // One sign-in wait at a time: further clicks are ignored until the running one ends or Dismiss
  // stops it.
  if (connectWait_ && IsRoutineRunning(connectWait_)) return;
  connectWait_ = StartRoutine(CoConnectWait(CloudManager::Instance->GoogleLoginProcessing()));
}

// The task is taken by value, so the coroutine keeps it alive across its waits.
Routine CloudView::CoConnectWait(std::shared_ptr<SignInTask> task) {
  while (!task->done) co_await WaitSeconds{kPollSeconds};
  // Refreshed whatever the outcome; success needs no alert because the label and OK button show
  // it.
  RefreshConnectState();
  switch (task->status) {
    case SignInStatus::Succeeded:
      break;
    case SignInStatus::Cancelled:
      ShowAlert(StringInfo::LoginCanceled);
      break;
    case SignInStatus::Failed:
      ShowAlert(StringInfo::LoginFaulted);
      break;
    case SignInStatus::Unavailable:
      ShowAlert(StringInfo::CloudSignInUnavailable);
      break;
  }
}

void CloudView::OnCloudSLButtonClick() {
  // The connection is tested again here, since the button's state dates from the last refresh.
  if (TweenUtil::isTweening || !CloudManager::Instance || !Connected()) return;
  if (viewState == ViewState::CloudSave) {
    // A save starts at once, while a restore first asks for confirmation and starts only from the
    // alert's OK.
    if (GameObject* blocker = dontTouch.Get()) blocker->SetActive(true);
    StartRoutine(CoSaveWait(CloudManager::Instance->PomletDataUpload()));
    return;
  }
  AlertView* alert = alertView.Get();
  if (!alert) return;
  AlertViewOptions options;
  // The alert may be answered after this view is destroyed; the Ref is then null and nothing
  // starts.
  Ref<CloudView> self(this);
  options.okButtonDelegate = [self] {
    if (self) self->StartRestore();
  };
  alert->Alert(Localization::Get(StringInfo::CloudMsg), kAlertTextSize, options);
}

void CloudView::StartRestore() {
  // Checked again because time has passed between the click and the confirmation.
  if (!CloudManager::Instance) return;
  if (GameObject* blocker = dontTouch.Get()) blocker->SetActive(true);
  StartRoutine(CoLoadWait(CloudManager::Instance->PomletDataDownload()));
}

Routine CloudView::CoSaveWait(std::shared_ptr<CloudTask> task) {
  while (!task->Ready()) co_await WaitSeconds{kPollSeconds};
  if (GameObject* blocker = dontTouch.Get()) blocker->SetActive(false);
  ShowAlert(task->value.Succeeded() ? StringInfo::SetCloudSave : StringInfo::SetCloudSaveFail);
  // The popup closes after a save whether it succeeded or failed, leaving the alert to tell which.
  Dismiss();
}

Routine CloudView::CoLoadWait(std::shared_ptr<CloudTask> task) {
  while (!task->Ready()) co_await WaitSeconds{kPollSeconds};
  if (GameObject* blocker = dontTouch.Get()) blocker->SetActive(false);
  if (!task->value.Succeeded()) {
    ShowAlert(StringInfo::SetCloudLoadFail);
    // A failed restore leaves the popup open, so the player can try again.
    co_return;
  }
  // Stored before LoadScene, while the active scene is still the one being left.
  if (InGameManager::Instance) InGameManager::Instance->loadingPrevScene = SceneManager::ActiveSceneName();
  SceneManager::LoadScene("LoadingScene");
}

void CloudView::ShowAlert(std::string_view key) {
  if (AlertView* alert = alertView.Get()) alert->Alert(Localization::Get(key));
}

void CloudView::Dismiss() {
  if (GameObject* panel = goCloudPanel.Get()) panel->SetActive(false);
  // Only the sign-in wait is stopped. Its later alert would otherwise appear over a screen whose
  // popup is already closed.
  if (connectWait_ && IsRoutineRunning(connectWait_)) StopRoutine(connectWait_);
}

}  // namespace meow
