#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace meow {

class ScreenKeyboard;

// A one-line text entry. A click opens the screen keyboard with the current
// text; while it is open the typed text is filtered (content type,
// `characterLimit` in code points, 0 = none) and copied in, raising
// `onValueChanged`. When the keyboard closes, `onEndEdit` is raised with the
// final text; a cancelled keyboard restores the text from before the edit.
// `textComponent` (a graphic implementing TextDisplay) shows the text;
// `placeholder` is shown while the text is empty.
class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber };

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;
  Ref<Graphic> textComponent;
  Ref<Graphic> placeholder;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& Text() const { return text_; }
  // Sets the text (filtered), raising onValueChanged when it changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool IsEditing() const { return keyboard_ != nullptr; }
  // Opens the keyboard (what a click does).
  void ActivateInputField();
  void OnClick(PointerEvent& e) override;

  std::string Filter(std::string text) const;

 protected:
  void Start() override { Show(); }
  void Update() override;
  void OnDisable() override;

 private:
  void Show();
  void EndEdit(bool canceled);
  std::string text_;
  std::string original_;
  std::shared_ptr<ScreenKeyboard> keyboard_;
  std::string shownComposition_;  // the keyboard's composition last shown
};

}  // namespace meow
