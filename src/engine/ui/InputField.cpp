/*
 * Edits a filtered string through a screen keyboard that is polled rather than listened to. While
 * a keyboard is held, each update copies its text in through the filter, writes the filtered
 * result back if the two differ, then handles the composition and a closed keyboard. Both setters
 * share the filter and the display refresh.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/ScreenKeyboard.h"
#include "engine/ui/TextDisplay.h"

namespace meow {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string InputField::Filter(std::string text) const {
  if (contentType == ContentType::IntegerNumber) {
    std::string digits;
    for (char c : text) {
      // A minus counts only as the first character kept, so "a-1-2" becomes "-12"; a lone "-" also
      // passes.
      if ((c >= '0' && c <= '9') || (c == '-' && digits.empty())) digits += c;
    }
    text = std::move(digits);
  }
  if (characterLimit > 0) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (IsContinuation(text[i])) continue;
      // Cuts at the first byte of the code point over the limit, so no UTF-8 sequence is split:
      // with limit 2, "aéb" is erased from byte 3 and leaves "aé".
      if (++count > characterLimit) {
        text.erase(i);
        break;
      }
    }
  }
  return text;
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = Filter(std::move(text));
  if (keyboard_) keyboard_->SetText(text_);
  Show();
}

void InputField::SetText(std::string text) {
  std::string filtered = Filter(std::move(text));
  if (filtered == text_) return;
  SetTextWithoutNotify(std::move(filtered));
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || keyboard_) return;
  original_ = text_;
  keyboard_ = ScreenKeyboard::Open(text_);
}

void InputField::OnClick(PointerEvent&) { ActivateInputField(); }

void InputField::Update() {
  if (!keyboard_) return;
  if (keyboard_->Text() != text_) {
    SetText(keyboard_->Text());
    // Rejected characters must be removed from the keyboard too, or the texts would differ on
    // every update. The pointer is tested again because a value handler may have ended the edit.
    if (keyboard_ && keyboard_->Text() != text_) keyboard_->SetText(text_);
  }
  if (keyboard_ && keyboard_->Composition() != shownComposition_) {
    shownComposition_ = keyboard_->Composition();
    Show();
  }
  if (keyboard_ && !keyboard_->Active()) EndEdit(keyboard_->GetStatus() == ScreenKeyboard::Status::Canceled);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (keyboard_) {
    keyboard_->Close(ScreenKeyboard::Status::LostFocus);
    EndEdit(false);
  }
}

void InputField::EndEdit(bool canceled) {
  // Released first so that restoring the text does not write to the closed keyboard, and an
  // end-edit handler can open a new one.
  keyboard_.reset();
  shownComposition_.clear();
  if (canceled) SetTextWithoutNotify(original_);
  onEndEdit.Invoke(text_);
}

void InputField::Show() {
  // Text an input method is still composing shows after the text.
  const std::string shown = text_ + shownComposition_;
  if (auto* display = dynamic_cast<TextDisplay*>(textComponent.Get())) display->ShowText(shown);
  if (Graphic* ph = placeholder.Get()) ph->GetGameObject()->SetActive(shown.empty());
}

}  // namespace meow
