/*
 * Opens the settings sub-panels and alerts from one popup and closes them again in a fixed order.
 * Showing the popup hides leftover sub-panels and refreshes the captions; the button handlers then
 * bring up a panel, an alert or the cloud view. DismissTop takes off one layer per call, so
 * repeated back presses work down to the popup itself. Several handlers ignore taps while
 * TweenUtil::isTweening is set.
 */
#include "game/SettingView.h"

#include <string>

#include "audio/AudioSettingView.h"
#include "data/StringInfo.h"
#include "engine/base/Application.h"
#include "engine/base/Localization.h"
#include "engine/base/Settings.h"
#include "game/CloudView.h"
#include "game/LocalizeView.h"
#include "game/TutorialView.h"
#include "game/WebLink.h"
#include "ui/AlertView.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

constexpr std::string_view kTermsSetting = "links.terms";
constexpr std::string_view kCloudUnavailable = "Setting.Cloud.Unavailable";

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

bool SettingView::IsOpen() const {
  const GameObject* panel = goSettingPanel.Get();
  return panel && panel->ActiveInHierarchy();
}

// Tests the layers in order and returns at the first open one. With an alert over the language
// panel, the first call closes the alert, the second the panel and the third the popup.
bool SettingView::DismissTop() {
  if (!IsOpen()) return false;
  if (CloudView::DismissOpen()) return true;  // the cloud popup opened from here sits on top
  if (AlertView* alert = alertView.Get(); alert && alert->DismissIfOpen()) return true;
  if (TutorialView* tutorial = tutorialView.Get(); tutorial && tutorial->tutorialPanel &&
                                                   tutorial->tutorialPanel->ActiveSelf()) {
    tutorial->Dismiss();
    return true;
  }
  if (GameObject* sound = audioPanel.Get(); sound && sound->ActiveSelf()) {
    if (auto* view = sound->GetComponent<AudioSettingView>()) view->OnCancelButtonClick();
    return true;
  }
  if (GameObject* language = localizePanel.Get(); language && language->ActiveSelf()) {
    // Cancel rather than a plain hide, so that a previewed language goes back to the one the panel
    // opened with.
    if (auto* view = language->GetComponent<LocalizeView>()) view->OnCancelButtonClick();
    return true;
  }
  for (const Ref<GameObject>* panel : {&pushPanel, &CheckPanel}) {
    if (GameObject* go = panel->Get(); go && go->ActiveSelf()) {
      go->SetActive(false);
      // Returning here keeps it to one panel per call; pushPanel goes before CheckPanel.
      return true;
    }
  }
  Show(goSettingPanel, false);
  return true;
}

void SettingView::OnEnable() {
  // A fresh hub: no sub-panel left open from an earlier showing.
  for (const Ref<GameObject>* panel : {&audioPanel, &localizePanel, &pushPanel, &CheckPanel}) Show(*panel, false);
  if (tutorialView) tutorialView->Dismiss();
  TweenUtil::DoPopupOpen(kPopupFrom, 1, kPopupTime, popupWindow.Get());
  Show(cloudSaveButton, true);
  Show(cloudLoadButton, true);
  // No store service sells anything here: nothing to restore or list.
  Show(restoreButton, false);
  Show(purchaseRecordButton, false);
  SetButtonTextInit();
}

// Captions and keys pair by index, up to the shorter list. LocalizeView also calls this after a
// language change, so the popup's captions follow a preview and its cancelling.
void SettingView::SetButtonTextInit() {
  for (size_t i = 0; i < allButtonTexts.size() && i < StringInfo::SettingButtons.size(); ++i) {
    if (Text* label = allButtonTexts[i].Get()) label->SetText(Localization::Get(StringInfo::SettingButtons[i]));
  }
}

void SettingView::ShowPanel(const Ref<GameObject>& panel) {
  // A tap during a tween is dropped, not queued.
  if (TweenUtil::isTweening) return;
  Show(panel, true);
}

void SettingView::OnAudioButtonClick() { ShowPanel(audioPanel); }
void SettingView::OnLocalizeButtonClick() { ShowPanel(localizePanel); }
void SettingView::OnPushMsgButtonClick() { ShowPanel(pushPanel); }

void SettingView::OnTermsButtonClick() {
  if (TweenUtil::isTweening) return;
  WebLink::Open(Settings::Get(kTermsSetting), alertView.Get());
}

void SettingView::OnClick() {
  if (TweenUtil::isTweening) return;
  AlertView* alert = alertView.Get();
  if (!alert) return;
  // The listener is added once, on the first click that gets this far; adding it on each click
  // would pile up copies on the button.
  if (!checkListenerAdded_ && CheckButton) {
    Ref<SettingView> self(this);
    CheckButton->onClick.AddListener([self] {
      if (self) Show(self->CheckPanel, false);
    });
    checkListenerAdded_ = true;
  }
  AlertViewOptions options;
  Ref<SettingView> self(this);
  // This can run after OnClick has returned, hence the Ref check before a member is used.
  options.okButtonDelegate = [self] {
    if (!self) return;
    // There is no coupon service: whatever was typed, the answer panel says the code is not valid.
    Show(self->CheckPanel, true);
    if (Button* button = self->CheckButton.Get())
      TweenUtil::DoPopupOpen(kPopupFrom, 1, kPopupTime, button->GetTransform());
  };
  alert->Alert(std::string(StringInfo::UserCupon), true, "", options);
}

void SettingView::OnTutorialButtonClick() {
  if (TutorialView* tutorial = tutorialView.Get()) tutorial->InitTutorial();
}

void SettingView::OnCloudSaveButtonClick() { OpenCloud(true); }
void SettingView::OnCloudLoadButtonClick() { OpenCloud(false); }

void SettingView::OpenCloud(bool save) {
  // When Open returns false, an alert tells the player instead.
  if (CloudView::Open(save)) return;
  if (AlertView* alert = alertView.Get()) alert->CheckAlert(Localization::Get(kCloudUnavailable), std::nullopt);
}

void SettingView::OnQuitButtonClick() {
  AlertView* alert = alertView.Get();
  if (!alert) return;
  AlertViewOptions options;
  // Quitting happens only through the alert's OK; with no alert view the button does nothing.
  options.okButtonDelegate = [] { Application::Quit(); };
  alert->Alert(Localization::Get(StringInfo::QuitGame), options);
}

void SettingView::DisMiss() {
  if (TweenUtil::isTweening) return;
  Show(goSettingPanel, false);
}

}  // namespace meow
