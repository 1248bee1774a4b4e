#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/ScreenKeyboard.h"

namespace meow {
namespace {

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

TEST(InputTest, KeyboardTypingAndClosing) {
  Engine engine;
  auto first = ScreenKeyboard::Open("안녕", "hint");
  first->Type("하");
  first->Backspace();
  first->Type("!");
  EXPECT_EQ(first->Text(), "안녕!");
  auto second = ScreenKeyboard::Open("");
  EXPECT_EQ(first->GetStatus(), ScreenKeyboard::Status::LostFocus);
  second->Close(ScreenKeyboard::Status::Done);
  second->Type("ignored");
  EXPECT_EQ(second->Text(), "");
  EXPECT_EQ(ScreenKeyboard::Current()->GetStatus(), ScreenKeyboard::Status::Done);
}

}  // namespace
}  // namespace meow
