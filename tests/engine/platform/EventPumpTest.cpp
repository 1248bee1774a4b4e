/*
 * Feeds hand-made SDL events to EventPump and checks what the game sees of them. Pointer, back key
 * and shortcuts are read from Input after Frame has stepped the engine; text and editing keys
 * reach the open ScreenKeyboard without a step. An open keyboard takes over keys that otherwise
 * mean back or undo.
 */
#include "engine/platform/EventPump.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/ScreenKeyboard.h"

namespace meow {
namespace {

// SDL_Event is a union, so the member filled has to match the type: motion for moves, button for
// presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Key(SDL_Keycode code, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event TextEvent(Uint32 type, const char* text) {
  SDL_Event e{};
  e.type = type;
  // strncpy fills the rest of the array with zeros, so a text shorter than the limit is
  // terminated.
  if (type == SDL_TEXTINPUT) std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
  else std::strncpy(e.edit.text, text, sizeof(e.edit.text) - 1);
  return e;
}

class EventPumpTest : public ::testing::Test {
 protected:
  Engine engine;
  // The height that turns SDL's downward y into the game's upward one: 1820 becomes 1920 - 1820 =
  // 100.
  EventPump pump{1920};
  void Frame() { engine.Step(1.0 / 60); }
};

TEST_F(EventPumpTest, LeftMouseIsTheTouchPointerWithYUp) {
  pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 1820));
  Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::PointerPosition(), Vec2(100, 100));
  pump.Handle(Mouse(SDL_MOUSEMOTION, 150, 1720));
  Frame();
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_EQ(Input::PointerPosition(), Vec2(150, 200));
  pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 150, 1720));
  Frame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
}

TEST_F(EventPumpTest, EscapeAndAndroidBackAreTheBackKey) {
  for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    pump.Handle(Key(code));
    Frame();
    EXPECT_TRUE(Input::GetBackDown()) << code;
    // A second frame without events shows that the press lasts for one frame.
    Frame();
    EXPECT_FALSE(Input::GetBackDown());
  }
}

TEST_F(EventPumpTest, ControlKeysAreTheEditingShortcutsOnePerFrame) {
  struct Case {
    SDL_Keycode code;
    Uint16 mod;
    Input::Shortcut expected;
  };
  const Case cases[] = {
      {SDLK_z, KMOD_LCTRL, Input::Shortcut::Undo},
      {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, Input::Shortcut::Redo},
      {SDLK_y, KMOD_LCTRL, Input::Shortcut::Redo},
      {SDLK_z, 0, Input::Shortcut::None},
      {SDLK_y, KMOD_LSHIFT, Input::Shortcut::None},
      {SDLK_x, KMOD_LCTRL, Input::Shortcut::None},
  };
  for (const Case& c : cases) {
    pump.Handle(Key(c.code, c.mod));
    Frame();
    EXPECT_EQ(Input::GetShortcutDown(), c.expected) << c.code << " " << c.mod;
    Frame();
    EXPECT_EQ(Input::GetShortcutDown(), Input::Shortcut::None);
  }
  // Two presses before a frame are two frames' shortcuts.
  pump.Handle(Key(SDLK_z, KMOD_LCTRL));
  // The presses have to queue up: if the second replaced the first, the undo would be lost.
  pump.Handle(Key(SDLK_y, KMOD_LCTRL));
  Frame();
  EXPECT_EQ(Input::GetShortcutDown(), Input::Shortcut::Undo);
  Frame();
  EXPECT_EQ(Input::GetShortcutDown(), Input::Shortcut::Redo);
}

TEST_F(EventPumpTest, EditingShortcutsAreTypingWhileTheKeyboardIsOpen) {
  auto keyboard = ScreenKeyboard::Open("");
  pump.Handle(Key(SDLK_z, KMOD_LCTRL));
  Frame();
  EXPECT_EQ(Input::GetShortcutDown(), Input::Shortcut::None);
  // The keyboard is opened through a static call, so it is closed here and not left open for the
  // next test.
  keyboard->Close(ScreenKeyboard::Status::Done);
}

TEST_F(EventPumpTest, TextGoesIntoTheOpenKeyboard) {
  auto keyboard = ScreenKeyboard::Open("고");
  pump.Handle(TextEvent(SDL_TEXTEDITING, "양"));  // composing: not committed yet
  EXPECT_EQ(keyboard->Composition(), "양");
  pump.Handle(Key(SDLK_BACKSPACE));  // belongs to the input method while composing
  EXPECT_EQ(keyboard->Text(), "고");
  // The committed text replaces the composition and is added to 고, which gives 고양이.
  pump.Handle(TextEvent(SDL_TEXTINPUT, "양이"));
  EXPECT_EQ(keyboard->Composition(), "");
  pump.Handle(Key(SDLK_RETURN, KMOD_LSHIFT));
  EXPECT_EQ(keyboard->Text(), "고양이\n");
  // One press takes the newline, the next the whole of 이, which is three bytes in UTF-8.
  pump.Handle(Key(SDLK_BACKSPACE));
  pump.Handle(Key(SDLK_BACKSPACE));
  EXPECT_EQ(keyboard->Text(), "고양");
  pump.Handle(Key(SDLK_RETURN));
  EXPECT_EQ(keyboard->GetStatus(), ScreenKeyboard::Status::Done);
}

TEST_F(EventPumpTest, EscapeWithTheKeyboardOpenCancelsItInsteadOfGoingBack) {
  auto keyboard = ScreenKeyboard::Open("x");
  pump.Handle(Key(SDLK_ESCAPE));
  Frame();
  EXPECT_EQ(keyboard->GetStatus(), ScreenKeyboard::Status::Canceled);
  EXPECT_FALSE(Input::GetBackDown());
}

TEST_F(EventPumpTest, WindowCloseEndsTheRun) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(pump.QuitRequested());
  // Quitting is a flag on the pump itself, so it can be read without stepping the engine.
  pump.Handle(quit);
  EXPECT_TRUE(pump.QuitRequested());
}

}  // namespace
}  // namespace meow
