/*
 * Drains SDL's event queue and sorts it into pointer, shortcut and back input for Input, and text
 * for the current ScreenKeyboard. Poll brings SDL's text input in line with the keyboard before
 * and after the events. While a keyboard is active its keys stop there, so the game sees no back
 * or undo from them. The pointer state is kept between polls, so a press and its release may
 * arrive in different ones.
 */
#include "engine/platform/EventPump.h"

#include "engine/core/Input.h"
#include "engine/core/ScreenKeyboard.h"

namespace meow {
namespace {

bool KeyboardOpen() {
  auto keyboard = ScreenKeyboard::Current();
  return keyboard && keyboard->Active();
}

}  // namespace

bool EventPump::Poll() {
  // The first call lets a keyboard opened since the last poll receive text from this batch; the
  // second stops text input at once if an event closed it.
  SyncTextInput();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  SyncTextInput();
  return !quit_;
}

void EventPump::SyncTextInput() {
  const bool open = KeyboardOpen();
  // SDL's own state is compared, so start and stop are called only on a change and not at each
  // poll.
  if (open && !SDL_IsTextInputActive()) {
    SDL_StartTextInput();
  } else if (!open && SDL_IsTextInputActive()) {
    SDL_StopTextInput();
  }
}

void EventPump::Handle(const SDL_Event& event) {
  const auto toScreen = [this](int x, int y) {
    // SDL counts y down from the top while Input gets it counted up from the bottom: at a logical
    // height of 720, y 20 becomes 700.
    return Vec2{static_cast<float>(x), static_cast<float>(logicalHeight_ - y)};
  };
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      // The window's picture may be gone or the wrong size: draw the next frame whatever it holds.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED) {
        redraw_ = true;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // The flag pairs presses and releases: a second left press is dropped until the release, and
      // moves count only in between, so hovering queues nothing.
      if (event.button.button == SDL_BUTTON_LEFT && !pointerDown_) {
        pointerDown_ = true;
        Input::QueuePointer(Input::PointerAction::Down, toScreen(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (pointerDown_) Input::QueuePointer(Input::PointerAction::Move, toScreen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && pointerDown_) {
        pointerDown_ = false;
        Input::QueuePointer(Input::PointerAction::Up, toScreen(event.button.x, event.button.y));
      }
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key);
      break;
    case SDL_TEXTEDITING:
      // Text still being composed replaces the shown composition and is not typed; finished text
      // arrives as SDL_TEXTINPUT. Without a current keyboard both are dropped.
      if (auto keyboard = ScreenKeyboard::Current()) keyboard->SetComposition(event.edit.text);
      break;
    case SDL_DROPFILE:
      if (event.drop.file) {
        Input::QueueOpenedFile(event.drop.file);
        // SDL leaves the path of a dropped file to the receiver, so it is freed here, after the
        // queue call.
        SDL_free(event.drop.file);
      }
      break;
    case SDL_TEXTINPUT:
      if (auto keyboard = ScreenKeyboard::Current()) keyboard->Type(event.text.text);
      break;
    default:
      break;
  }
}

void EventPump::HandleKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  auto keyboard = ScreenKeyboard::Current();
  if (keyboard && keyboard->Active()) {
    // While an input method composes, its keys belong to it.
    if (!keyboard->Composition().empty()) return;
    // Only editing and closing keys are handled here. Printable characters come as text events, so
    // typing them from the key as well would enter them twice.
    if (code == SDLK_BACKSPACE) {
      keyboard->Backspace();
    } else if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
      // Shift with Enter adds a line break, while Enter alone finishes the input.
      if (key.keysym.mod & KMOD_SHIFT) keyboard->Type("\n");
      else keyboard->Close(ScreenKeyboard::Status::Done);
    } else if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
      keyboard->Close(ScreenKeyboard::Status::Canceled);
    }
    // Returns for unhandled keys too, so Ctrl+Z during typing does not undo something in the game.
    return;
  }
  // Key repeats are ignored, so holding the key goes back one step, not several.
  if ((code == SDLK_ESCAPE || code == SDLK_AC_BACK) && key.repeat == 0) Input::QueueBack();
  if (key.keysym.mod & KMOD_CTRL) {
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // Ctrl+Z undoes, while Ctrl+Shift+Z and Ctrl+Y both redo; repeats count here, so a held key
    // goes through several steps.
    if (code == SDLK_z) Input::QueueShortcut(shift ? Input::Shortcut::Redo : Input::Shortcut::Undo);
    else if (code == SDLK_y) Input::QueueShortcut(Input::Shortcut::Redo);
  }
}

}  // namespace meow
