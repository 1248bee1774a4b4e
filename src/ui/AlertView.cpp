/*
 * The alert variants share one sequence: Open resets the labels and shows the panel, ApplyOptions
 * stores the callbacks and overrides labels if options were given, and Layout places the message
 * and switches the rows. The order matters, because the default labels set by Open would overwrite
 * the caller's if it ran later. A press on Yes, No or the single button closes the panel through
 * OnDismissButtonClick and then runs the stored callback.
 */
#include "ui/AlertView.h"

#include "data/StringInfo.h"
#include "engine/base/Localization.h"
#include "ui/TweenUtil.h"

namespace meow {

void AlertView::Alert(const std::string& text) { Alert(text, LFontSize); }

void AlertView::Alert(const std::string& text, int fontSize) {
  Open(text, fontSize);
  Layout(nomalTextPosition, Row::None, false, false);
}

void AlertView::Alert(const std::string& text, const Options& options) {
  Open(text, MFontSize);
  if (options) ApplyOptions(*options);
  // The Yes/No row appears even when `options` is empty, unlike in the overload that also takes a
  // size.
  Layout(okTextPosition, Row::OkNo, false, false);
}

void AlertView::Alert(const std::string& text, int fontSize, const Options& options) {
  Open(text, fontSize);
  if (options) ApplyOptions(*options);
  Layout(okTextPosition, options ? Row::OkNo : Row::None, false, false);
}

void AlertView::Alert(const std::string& text, bool input, const std::string& inputText, const Options& options) {
  Open(text, SFontSize);
  if (options) ApplyOptions(*options);
  if (!input) return;
  Layout(inputTextPosition, options ? Row::OkNo : Row::None, true, false);
  if (InputField* field = inputField.Get()) field->SetText(inputText);
}

void AlertView::CheckAlert(const std::string& text, bool input, const std::string& inputText,
                           const Options& options) {
  Open(text, SFontSize);
  if (options) ApplyOptions(*options);
  if (!input) return;
  Layout(inputTextPosition, Row::Check, true, false);
  if (InputField* field = inputField.Get()) field->SetText(inputText);
}

void AlertView::CheckAlert(const std::string& text, const Options& options) {
  Open(text, MFontSize);
  if (options) ApplyOptions(*options);
  Layout(okTextPosition, Row::Check, false, false);
}

void AlertView::ImageAlert(const std::string& text, std::shared_ptr<Sprite> sprite, const Options& options) {
  Open(text, SFontSize);
  if (!options) {
    if (GameObject* frame = BackImgObj.Get()) MoveTo(frame->GetTransform(), imagePosition);
    Layout(okTextPosition, Row::None, false, false);
    return;
  }
  ApplyOptions(*options);
  Layout(imageTextPosition, Row::OkNo, false, true);
  if (GameObject* frame = BackImgObj.Get()) MoveTo(frame->GetTransform(), imagePositionWithButton);
  if (Image* image = ItemImg.Get()) image->sprite = std::move(sprite);
}

void AlertView::SetOkNoButtonText(const std::string& okText, const std::string& noText) {
  if (Text* label = okButtonText.Get()) label->SetText(okText);
  if (Text* label = noButtonText.Get()) label->SetText(noText);
}

void AlertView::SetCheckButtonText(const std::string& chkText) {
  if (Text* label = chkButtonText.Get()) label->SetText(chkText);
}

void AlertView::OnPressOKButton() {
  // Tested here as well as in OnDismissButtonClick: otherwise the panel would refuse to close
  // while the callback still ran.
  if (TweenUtil::isTweening) return;
  // Closing comes first so that an alert raised by the OK callback stays open instead of being
  // hidden by this press. It also means `dismissDelegate` runs before the OK callback.
  OnDismissButtonClick();
  // A copy: the callback may raise a new alert that replaces the stored one.
  if (auto ok = okButtonDelegate) ok();
}

void AlertView::OnPressCancelButton() {
  if (TweenUtil::isTweening) return;
  OnDismissButtonClick();
  if (auto cancel = cancelButtonDelegate) cancel();
}

// The single button has no callback of its own; it runs `okButtonDelegate`.
void AlertView::OnCheckButtonClick() { OnPressOKButton(); }

void AlertView::OnDismissButtonClick() {
  if (TweenUtil::isTweening) return;
  if (auto dismiss = dismissDelegate) dismiss();
  Show(goPanel, false);
}

bool AlertView::IsOpen() const {
  const GameObject* panel = goPanel.Get();
  return panel && panel->ActiveSelf();
}

bool AlertView::DismissIfOpen() {
  if (!IsOpen()) return false;
  OnDismissButtonClick();
  return true;
}

void AlertView::Open(const std::string& text, int fontSize) {
  // Labels are reset for each alert, so custom texts from an earlier one do not carry over.
  SetOkNoButtonText(Localization::Get(StringInfo::Yes), Localization::Get(StringInfo::No));
  SetCheckButtonText(Localization::Get(StringInfo::Check));
  if (!IsOpen()) {
    Show(goPanel, true);
    // Scales this object from 0.4 to 1 in 0.3 s and raises the input guard, so the alert's buttons
    // ignore presses until the popup has finished. An alert that replaces an open one skips this
    // and only changes its contents.
    TweenUtil::DoPopupOpen(kPopupFrom, 1.0f, kPopupTime, GetTransform());
  }
  if (Text* message = thisText.Get()) {
    message->SetText(text);
    message->fontSize = static_cast<float>(fontSize);
    message->maxSize = static_cast<float>(fontSize);  // the bound when the label sizes itself
  }
}

// Callbacks are assigned even when empty, which drops those of the previous alert, while an empty
// label text keeps the default from Open. With `okButtonText` "Buy" and no `cancelButtonText`, the
// row reads "Buy" beside the default No.
void AlertView::ApplyOptions(const AlertViewOptions& options) {
  cancelButtonDelegate = options.cancelButtonDelegate;
  okButtonDelegate = options.okButtonDelegate;
  dismissDelegate = options.dismissDelegate;
  if (!options.okButtonText.empty()) {
    if (Text* label = okButtonText.Get()) label->SetText(options.okButtonText);
  }
  if (!options.cancelButtonText.empty()) {
    if (Text* label = noButtonText.Get()) label->SetText(options.cancelButtonText);
  }
  if (!options.chkButtonText.empty()) SetCheckButtonText(options.chkButtonText);
}

// Sets each optional part on or off explicitly, so nothing shown by an earlier alert remains;
// `Row::None` hides both button rows.
void AlertView::Layout(const Ref<Transform>& messageAnchor, Row row, bool inputRow, bool picture) {
  if (Text* message = thisText.Get()) MoveTo(message->GetTransform(), messageAnchor);
  Show(oknoObj, row == Row::OkNo);
  Show(checkObj, row == Row::Check);
  if (InputField* field = inputField.Get()) field->GetGameObject()->SetActive(inputRow);
  Show(BackImgObj, picture);
}

void AlertView::MoveTo(Transform* what, const Ref<Transform>& anchor) {
  // Copies the world position, so the anchor need not share a parent with the moved object.
  if (what && anchor) what->SetPosition(anchor->Position());
}

void AlertView::Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace meow
