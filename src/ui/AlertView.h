#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/AlertViewOptions.h"

namespace meow {

// The modal alert of a screen: a message with a Yes/No pair, a single OK, a
// one-line input or a picture. It shows what the caller passes and runs the
// caller's callbacks; its buttons do nothing while the input guard is set.
class AlertView : public Behaviour {
 public:
  static constexpr int SFontSize = 44;
  static constexpr int MFontSize = 48;
  static constexpr int LFontSize = 52;
  static constexpr float kPopupFrom = 0.4f;
  static constexpr float kPopupTime = 0.3f;

  using Options = std::optional<AlertViewOptions>;

  // A notice without buttons (closed by the panel's close control).
  void Alert(const std::string& text);
  void Alert(const std::string& text, int fontSize);
  // A Yes/No question.
  void Alert(const std::string& text, const Options& options);
  // A Yes/No question at a size; without options a notice.
  void Alert(const std::string& text, int fontSize, const Options& options);
  // A question with a text input filled with `inputText`.
  void Alert(const std::string& text, bool input, const std::string& inputText, const Options& options);
  // A single OK button with a text input.
  void CheckAlert(const std::string& text, bool input, const std::string& inputText, const Options& options);
  // A single OK button.
  void CheckAlert(const std::string& text, const Options& options);
  // A Yes/No question with a picture.
  void ImageAlert(const std::string& text, std::shared_ptr<Sprite> sprite, const Options& options);

  void SetOkNoButtonText(const std::string& okText, const std::string& noText);
  void SetCheckButtonText(const std::string& chkText);

  // Bound to the panel's controls.
  void OnPressOKButton();
  void OnPressCancelButton();
  void OnCheckButtonClick();
  void OnDismissButtonClick();

  // Open while `goPanel` is shown.
  bool IsOpen() const;
  // For the back key of a screen: an open alert takes the press (closing it
  // unless the guard holds) and true is returned; false when closed.
  bool DismissIfOpen();

  Ref<GameObject> goPanel;
  Ref<Transform> nomalTextPosition;
  Ref<Transform> okTextPosition;
  Ref<Transform> inputTextPosition;
  Ref<Transform> imageTextPosition;
  Ref<Transform> imagePosition;
  Ref<Transform> imagePositionWithButton;
  Ref<Text> thisText;
  Ref<InputField> inputField;
  Ref<Button> okButton;
  Ref<Button> noButton;
  Ref<Text> okButtonText;
  Ref<Text> noButtonText;
  Ref<Text> chkButtonText;
  Ref<GameObject> BackImgObj;
  Ref<Image> ItemImg;
  Ref<GameObject> checkObj;
  Ref<GameObject> oknoObj;

  std::function<void()> cancelButtonDelegate;
  std::function<void()> okButtonDelegate;
  std::function<void()> dismissDelegate;

 private:
  enum class Row { None, OkNo, Check };

  // Default labels, panel shown (popping up if it was hidden), message and size.
  void Open(const std::string& text, int fontSize);
  void ApplyOptions(const AlertViewOptions& options);
  void Layout(const Ref<Transform>& messageAnchor, Row row, bool inputRow, bool picture);
  static void MoveTo(Transform* what, const Ref<Transform>& anchor);
  static void Show(const Ref<GameObject>& object, bool shown);
};

}  // namespace meow
