/*
 * Feeds input through the queues and checks what a frame sees of it. Queued events take effect in
 * Engine::Step, so a test queues first, steps, and then reads the state of that one frame. The
 * screen keyboard test needs no step, as its text and status change at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/ScreenKeyboard.h"

namespace meow {
namespace {

// A tap can arrive whole between two frames. Down and up are spread over two steps so that code
// polling once per frame sees both; GetPointer is true in the first frame and already false in the
// second, when GetPointerUp is true.
TEST(InputTest, PressAndReleaseQueuedTogetherTakeTwoFrames) {
  Engine engine;
  Input::QueuePointer(Input::PointerAction::Down, {10, 20});
  Input::QueuePointer(Input::PointerAction::Up, {10, 20});
  engine.Step(1.0 / 60);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_FALSE(Input::GetPointerUp());
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::GetPointerUp());
}

TEST(InputTest, BackKeyLastsOneFrame) {
  Engine engine;
  Input::QueueBack();
  engine.Step(1.0 / 60);
  EXPECT_TRUE(Input::GetBackDown());
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::GetBackDown());
}

TEST(InputTest, BackHandlerTakesThePressFromTheScenes) {
  Engine engine;
  std::vector<std::string> calls;
  // The handler added last gets the press and the earlier one is not called. While a handler is
  // left, GetBackDown stays false for the scenes.
  const int first = Input::AddBackHandler([&] { calls.push_back("first"); });
  const int second = Input::AddBackHandler([&] { calls.push_back("second"); });
  Input::QueueBack();
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::GetBackDown());
  EXPECT_EQ(calls, std::vector<std::string>{"second"});

  Input::RemoveBackHandler(second);
  Input::QueueBack();
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::GetBackDown());
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));

  Input::RemoveBackHandler(first);
  Input::QueueBack();
  engine.Step(1.0 / 60);
  EXPECT_TRUE(Input::GetBackDown());
  EXPECT_EQ(calls.size(), 2u);
}

TEST(InputTest, BackHandlerMayRemoveItselfWhenCalled) {
  Engine engine;
  int calls = 0;
  int id = 0;
  // The lambda captures id by reference because the id is known only after AddBackHandler returns.
  // Two presses are queued and one is used per step: the handler takes the first, and the second
  // reaches the scenes.
  id = Input::AddBackHandler([&] {
    ++calls;
    Input::RemoveBackHandler(id);
  });
  Input::QueueBack();
  Input::QueueBack();
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::GetBackDown());
  engine.Step(1.0 / 60);
  EXPECT_TRUE(Input::GetBackDown());
  EXPECT_EQ(calls, 1);
}

TEST(InputTest, KeyboardTypingAndClosing) {
  Engine engine;
  auto first = ScreenKeyboard::Open("안녕", "hint");
  first->Type("하");
  // Backspace takes off a whole character, here a Hangul syllable of three bytes in UTF-8, not a
  // single byte.
  first->Backspace();
  first->Type("!");
  EXPECT_EQ(first->Text(), "안녕!");
  auto second = ScreenKeyboard::Open("");
  EXPECT_EQ(first->GetStatus(), ScreenKeyboard::Status::LostFocus);
  second->Close(ScreenKeyboard::Status::Done);
  second->Type("ignored");
  EXPECT_EQ(second->Text(), "");
  // A closed keyboard remains the current one, so its final status can still be read.
  EXPECT_EQ(ScreenKeyboard::Current()->GetStatus(), ScreenKeyboard::Status::Done);
}

}  // namespace
}  // namespace meow
