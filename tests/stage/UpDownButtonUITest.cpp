/*
 * Checks a toggle that slides a bottom bar down and up, using a private engine stepped by hand so
 * no real time passes. Each test presses the button through its click handler, runs frames with
 * Seconds, then reads isOn and the bar's local y.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/layout/EngineSystems.h"
#include "engine/ui/RectTransform.h"
#include "stage/UpDownButtonUI.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

class UpDownButtonUITest : public ::testing::Test {
 protected:
  UpDownButtonUITest() {
    EngineSystems::Install(engine);
    // The flag is static and outlives a fixture, so it is cleared on both sides of a test.
    TweenUtil::isTweening = false;
    GameObject* bar = GameObject::Create("BottomToolBar");
    toolBar = bar->AddComponent<RectTransform>();
    toolBar->sizeDelta = {1080, 700};
    toolBar->SetLocalPosition({0, 350, 0});
    button = GameObject::Create("UpDown")->AddComponent<UpDownButtonUI>();
    button->BottomToolBar = toolBar;
  }
  ~UpDownButtonUITest() override { TweenUtil::isTweening = false; }

  void Seconds(double seconds) {
    // The count is truncated: 0.5 s gives 30 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Step(1.0 / 60);
  }

  Engine engine;
  RectTransform* toolBar = nullptr;
  UpDownButtonUI* button = nullptr;
};

TEST_F(UpDownButtonUITest, SlidesTheBarDownByItsHeightAndBackUp) {
  ASSERT_EQ(toolBar->GetRect().height, 700);
  button->OnUpDownButtonClick();
  EXPECT_FALSE(button->isOn);
  Seconds(0.5);
  // One bar height below the start: 350 - 700 = -350.
  EXPECT_FLOAT_EQ(toolBar->LocalPosition().y, -350);
  button->OnUpDownButtonClick();
  EXPECT_TRUE(button->isOn);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(toolBar->LocalPosition().y, 350);
}

TEST_F(UpDownButtonUITest, APressWhileTheBarMovesDoesNothing) {
  button->OnUpDownButtonClick();
  // Three frames leave the slide unfinished.
  Seconds(0.05);
  button->OnUpDownButtonClick();
  EXPECT_FALSE(button->isOn);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(toolBar->LocalPosition().y, -350);
}

}  // namespace
}  // namespace meow
