#pragma once

#include <memory>
#include <string>

#include "data/BubbleText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/ScreenKeyboard.h"
#include "engine/ui/Text.h"
#include "engine/world/BoxCollider2D.h"

namespace meow {

// The text of a speech bubble: shows the bubble's text (or a grey
// placeholder), opens the on-screen keyboard on a tap, follows the typing and
// stores the text in the bubble's text record.
class TMPObject : public Behaviour {
 public:
  enum class ButtonState { Input = 0, OK = 1, Cancel = 2 };
  enum class StartState { isStart = 0, notStart = 1 };

  static constexpr int kFontSize = 60;
  static constexpr size_t kMaxTextLength = 100;  // code points
  static constexpr int kTapIgnoredLayer = 8;

  // Label faces: Korean, and English and Japanese.
  std::string korean = "Korean";
  std::string japanese = "Japanese";
  Ref<Text> tmp_text;
  std::shared_ptr<ScreenKeyboard> touchScreenKeyboard;
  Ref<BoxCollider2D> col;
  BubbleText bubbleText;
  std::string newBubbleSeq;
  std::string newTrSeq;
  std::string newText;
  std::string prevText;
  bool cantOpen = false;
  bool isOpen = false;
  ButtonState buttonState = ButtonState::Input;
  StartState startState = StartState::isStart;
  StartState prevStartState = StartState::isStart;
  bool space = false;

  void Init(bool isNew);
  void SetText();
  void OpenKeyBoard();
  void MouseUp();
  void SetButtonState(bool isOk) { buttonState = isOk ? ButtonState::OK : ButtonState::Cancel; }
  void SetStartState(bool isStart) { startState = isStart ? StartState::isStart : StartState::notStart; }
  void ResizeCollider();
  void LocalizationText();

  // The placeholder of any language, or "": no text yet.
  static bool IsPlaceholder(const std::string& text);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowPlaceholder();
  void ShowPlayerText(const std::string& text);
  // Stores the record when it differs from what the file holds.
  void Store();
  Routine FitCollider();
  BubbleText stored_;
  RoutineHandle fitting_;
};

}  // namespace meow
