/*
 * Keeps the current keyboard in the engine state and edits its text while it is visible. Closing
 * is final for a keyboard, and Current still returns it until another is opened.
 */
#include "engine/core/ScreenKeyboard.h"

#include "engine/core/EngineState.h"

namespace meow {

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Open(std::string text, std::string hint) {
  EngineState& state = Engine::Current().State();
  // Holders of the old pointer see LostFocus; a keyboard already closed keeps its status.
  if (state.keyboard) state.keyboard->Close(Status::LostFocus);
  state.keyboard.reset(new ScreenKeyboard(std::move(text), std::move(hint)));
  return state.keyboard;
}

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Current() { return Engine::Current().State().keyboard; }

bool ScreenKeyboard::IsSupported() { return Engine::Current().State().keyboardSupported; }
void ScreenKeyboard::SetSupported(bool supported) { Engine::Current().State().keyboardSupported = supported; }

void ScreenKeyboard::Backspace() {
  if (!Active() || text_.empty()) return;
  // Drop one UTF-8 code point.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.erase(i);
}

void ScreenKeyboard::Close(Status how) {
  if (!Active()) return;
  status_ = how;
  composition_.clear();
}

}  // namespace meow
