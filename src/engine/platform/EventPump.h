#pragma once

#include <string>
#include <utility>

#include <SDL.h>

namespace meow {

// Turns SDL events into engine input: the left mouse button as the touch
// pointer, Escape and the Android back key as back, text input (with IME
// composition) into the open on-screen keyboard. Pointer positions arrive in
// logical pixels (y down) and are handed on with y up. Window events that
// spoil the shown picture ask for a redraw.
class EventPump {
 public:
  explicit EventPump(int logicalHeight) : logicalHeight_(logicalHeight) {}

  // Handles every pending event; false once the window was asked to close.
  bool Poll();
  void Handle(const SDL_Event& event);
  // Starts or stops SDL text input to follow the on-screen keyboard.
  void SyncTextInput();

  bool QuitRequested() const { return quit_; }
  // True once after the window was shown, exposed or resized.
  bool TakeRedraw() { return std::exchange(redraw_, false); }

 private:
  void HandleKey(const SDL_KeyboardEvent& key);

  int logicalHeight_;
  bool pointerDown_ = false;
  bool quit_ = false;
  bool redraw_ = true;
};

}  // namespace meow
