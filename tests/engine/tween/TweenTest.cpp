/*
 * Checks the easing curves by value, then runs tweens on real game objects by stepping an engine
 * by hand. The fixture installs the engine systems first, so that a Step moves time and the tweens
 * forward together. Tweens are started through static calls with no engine passed in, so the tests
 * watch them through the target's values, the callbacks and the active count. Times are picked so
 * that a step lands half way or exactly at the end, where the expected value is easy to work out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/layout/EngineSystems.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace meow {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float value;
};

TEST(EaseTest, StandardCurves) {
  // Worked values: OutQuart at 0.5 is 1 - 0.5^4 = 0.9375, and InOutQuad at 0.75 is 1 - 0.5^2 / 2 =
  // 0.875. Default must give the same 0.75 as OutQuad, which later tests rely on when they set no
  // ease.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 0.8f, 1.0464506f}, {Ease::Default, 0.5f, 0.75f},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.value, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutQuart, Ease::OutBack}) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0), 0);
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1), 1);
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 2), 1);  // clamped
  }
  // Back ease-out overshoots; quartic never does.
  float peak = 0;
  // Samples in steps of 0.01, fine enough to catch the top of the curve, about 1.1 near t = 0.58.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 100.0f));
  EXPECT_GT(peak, 1.09f);
}

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { EngineSystems::Install(engine); }
  // The time is per frame, so Step(0.1f, 3) passes 0.3 seconds in three updates.
  void Step(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(seconds);
  }
  Engine engine;
};

TEST_F(TweenTest, EndValuesOfEachKind) {
  GameObject* go = GameObject::Create("Popup");
  Transform* t = go->GetTransform();
  t->SetLocalScale({0.4f, 0.4f, 1});
  auto* image = go->AddComponent<Image>();
  auto* group = go->AddComponent<CanvasGroup>();
  float value = 0;
  // This tween lasts longest, 0.3 seconds; the steps below add up to 0.4, so all five are over by
  // the final checks.
  Tween::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack);
  Tween::LocalMove(t, {5, 6, 7}, 0.2f);
  Tween::Fade(image, 0.25f, 0.2f);
  Tween::Fade(group, 0, 0.2f);
  Tween::Value(go, 10, 20, 0.2f, [&](float v) { value = v; });
  Step(0.1f);
  EXPECT_NEAR(value, 10 + 10 * 0.75f, 1e-4f);  // default ease at half way
  EXPECT_GT(t->LocalScale().x, 0.4f);
  Step(0.1f, 3);
  // Exact comparison: a finished tween must land on its end value, with no rounding or overshoot
  // left from the curve.
  EXPECT_EQ(t->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(t->LocalPosition(), (Vec3{5, 6, 7}));
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FLOAT_EQ(value, 20);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, AxisMovesAndRotationKeepTheOtherAxes) {
  Transform* t = GameObject::Create("Panel")->GetTransform();
  t->SetLocalPosition({1, 2, 3});
  // Two tweens share one position here. Each has to write its own axis alone, or the later one
  // would undo the other's move.
  Tween::LocalMoveX(t, -4, 0.4f).SetEase(Ease::OutQuart);
  Tween::LocalMoveY(t, 8, 0.4f).SetEase(Ease::Linear);
  Step(0.2f);
  // From 1 to -4 is a way of -5, of which OutQuart has covered 0.9375 at half time: x = -3.6875.
  EXPECT_NEAR(t->LocalPosition().x, 1 + (-5) * 0.9375f, 1e-4f);
  EXPECT_NEAR(t->LocalPosition().y, 5, 1e-4f);
  EXPECT_FLOAT_EQ(t->LocalPosition().z, 3);
  Step(0.2f);
  EXPECT_EQ(t->LocalPosition(), (Vec3{-4, 8, 3}));
  Tween::LocalRotate(t, {0, 0, 90}, 0.1f).SetEase(Ease::Linear);
  Step(0.1f);
  EXPECT_NEAR(t->LocalEulerAngles().z, 90, 1e-3f);
}

TEST_F(TweenTest, DelayCompletionAndStartValueReadAfterTheDelay) {
  Transform* t = GameObject::Create("Toast")->GetTransform();
  // Stores the time of each call, so the size shows how often the callback ran and the entry shows
  // when.
  std::vector<float> completedAt;
  Tween::LocalMoveX(t, 10, 0.2f).SetDelay(0.3f).SetEase(Ease::Linear).OnComplete([&] {
    completedAt.push_back(static_cast<float>(Time::TimeSinceStart()));
  });
  Step(0.1f, 2);
  t->SetLocalPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  Step(0.1f);
  // At 0.3 seconds the delay has just run out and no tween time has passed, so the object is still
  // where it was put.
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 6);
  Step(0.1f);
  // Half way from 6 to 10. A start value read when the tween was created, 0, would give 5 instead.
  EXPECT_NEAR(t->LocalPosition().x, 8, 1e-4f);
  Step(0.1f);
  ASSERT_EQ(completedAt.size(), 1u);
  // Delay 0.3 plus duration 0.2.
  EXPECT_NEAR(completedAt[0], 0.5f, 1e-4f);
  Step(0.1f, 3);
  EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTheTimeScale) {
  Transform* a = GameObject::Create("A")->GetTransform();
  Transform* b = GameObject::Create("B")->GetTransform();
  Tween::LocalMoveX(a, 1, 0.2f).SetEase(Ease::Linear);
  Tween::LocalMoveX(b, 1, 0.2f).SetEase(Ease::Linear).SetUnscaled();
  Time::SetTimeScale(0);
  Step(0.1f);
  EXPECT_FLOAT_EQ(a->LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(b->LocalPosition().x, 0.5f);
  // The scale is set through a static call, not on this engine, so the test puts it back to 1
  // before it ends.
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, KilledWithItsTargetWithoutCallback) {
  GameObject* go = GameObject::Create("Popup");
  auto* image = go->AddComponent<Image>();
  int completions = 0;
  // One tween targets the transform and the other a component; destroying the object that owns
  // both has to end the two of them.
  Tween::Scale(go->GetTransform(), 2.0f, 0.5f).OnComplete([&] { ++completions; });
  Tween::Fade(image, 0, 0.5f).OnComplete([&] { ++completions; });
  Step(0.1f);
  GameObject::Destroy(go);
  // A full second, well past the 0.5 duration, so a surviving tween would have completed and been
  // counted.
  Step(0.1f, 10);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetObjectOptionallyCompletes) {
  GameObject* go = GameObject::Create("Panel");
  GameObject* other = GameObject::Create("Other");
  int completions = 0;
  Tween::LocalMoveX(go->GetTransform(), 3, 1).OnComplete([&] { ++completions; });
  TweenHandle kept = Tween::LocalMoveX(other->GetTransform(), 3, 1);
  Step(0.1f);
  EXPECT_EQ(Tween::Kill(go), 1);  // the game object kills its transform's tween
  // One frame longer than the whole tween: the other object's tween finishes, while the killed one
  // must stay where it stopped.
  Step(2);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(go->GetTransform()->LocalPosition().x, 3);
  EXPECT_FALSE(kept.IsActive());  // finished normally in that step

  Tween::LocalMoveX(go->GetTransform(), 5, 1).OnComplete([&] { ++completions; });
  // With true the kill jumps to the end value and runs the callback inside the call; no Step
  // follows before the checks.
  EXPECT_EQ(Tween::Kill(go->GetTransform(), true), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 5);
}

TEST_F(TweenTest, CallbackMayStartTheNextTween) {
  Transform* t = GameObject::Create("Chain")->GetTransform();
  // The pointer is captured by value because the callback runs later, inside a Step. It adds a
  // tween while the finished one is being handled, and the new one starts from x = 1 without using
  // up time in that same frame.
  Tween::LocalMoveX(t, 1, 0.1f).OnComplete([t] { Tween::LocalMoveX(t, 0, 0.1f).SetEase(Ease::Linear); });
  Step(0.1f);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 1);
  Step(0.05f);
  EXPECT_NEAR(t->LocalPosition().x, 0.5f, 1e-4f);
  Step(0.05f);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0);
}

}  // namespace
}  // namespace meow
