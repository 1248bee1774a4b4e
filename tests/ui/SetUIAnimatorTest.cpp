/*
 * Checks the delayed trigger that SetUIAnimator sends to the UIAnimator on the same object. Build
 * makes a button with both components and one state named Shake, and a listener records the time
 * and name of each trigger. The tests then advance the fixture's clock with RunTo and compare the
 * recorded times with the cooldown, with looping, the notAni switch and hiding as variations.
 */
#include <gtest/gtest.h>

#include "UiKitFixture.h"
#include "engine/core/LifecycleBatch.h"
#include "ui/SetUIAnimator.h"
#include "ui/UIAnimator.h"

namespace meow {
namespace {

class SetUIAnimatorTest : public test::UiKitTest {
 protected:
  void Build(float cooldown, bool loop, bool notAni) {
    LifecycleBatch batch;
    button = UiObject("Button");
    animator = button->AddComponent<UIAnimator>();
    animator->states.push_back({"Shake", UIAnimator::Motion::Wiggle, 0.5f, 10});
    // RunTo adds to elapsed after a frame has been stepped, so a trigger in the first frame after
    // Restart is recorded as 0. The tolerances counted in frames allow for this lag.
    animator->triggered.AddListener([this](const std::string& name) { fired.push_back(elapsed); names.push_back(name); });
    auto* attention = button->AddComponent<SetUIAnimator>();
    attention->aniTriggerName = "Shake";
    attention->aniCooldown = cooldown;
    attention->loopTrigger = loop;
    attention->notAni = notAni;
  }

  GameObject* button = nullptr;
  UIAnimator* animator = nullptr;
  std::vector<double> fired;
  std::vector<std::string> names;
};

TEST_F(SetUIAnimatorTest, FiresOnceAfterTheCooldown) {
  Build(2, false, false);
  Restart();
  RunTo(1.9);
  EXPECT_TRUE(fired.empty());
  RunTo(6);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired[0], 2.0, 2.5 * kFrame);
  EXPECT_EQ(names[0], "Shake");
}

TEST_F(SetUIAnimatorTest, LoopKeepsFiring) {
  Build(1, true, false);
  Restart();
  RunTo(3.5);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_NEAR(fired[2], 3.0, 4 * kFrame);
}

TEST_F(SetUIAnimatorTest, NotAniNeverFires) {
  Build(0.5f, true, true);
  RunTo(5);
  EXPECT_TRUE(fired.empty());
}

TEST_F(SetUIAnimatorTest, StartsOverEachTimeItIsShown) {
  Build(2, false, false);
  Restart();
  RunTo(1.5);
  button->SetActive(false);
  RunTo(3);
  EXPECT_TRUE(fired.empty()) << "hidden widgets stay idle";
  button->SetActive(true);
  // Shown again at 3, the full wait of 2 ends near 5; a wait merely resumed would have ended near
  // 3.5.
  RunTo(4.9);
  EXPECT_TRUE(fired.empty()) << "the wait restarted when shown";
  RunTo(5.1);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SetUIAnimatorTest, TheTriggerPlaysItsMotionAndSettles) {
  Build(0.5f, false, false);
  Restart();
  RunTo(0.6);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_NE(button->GetTransform()->LocalEulerAngles().z, 0.0f);
  RunTo(1.2);
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_NEAR(button->GetTransform()->LocalEulerAngles().z, 0.0f, 1e-3);
}

}  // namespace
}  // namespace meow
