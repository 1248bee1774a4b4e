/*
 * Runs the TweenUtil helpers on real objects and checks the start value, the motion and the end
 * value of each, together with the shared isTweening flag. A helper raises that flag when called
 * and its tween drops it on completion, or when the target is destroyed. The fixture lowers the
 * flag around each test, so no test inherits it from another. Time passes only through RunTo,
 * which makes the sampled values repeatable.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiKitFixture.h"
#include "engine/ui/Image.h"

namespace meow {
namespace {

using TweenUtilTest = test::UiKitTest;

TEST_F(TweenUtilTest, PopupOpenOvershootsSettlesAndHoldsTheGuard) {
  GameObject* popup = UiObject("Popup");
  TweenUtil::DoPopupOpen(0.4f, 1.0f, 0.3f, popup->GetTransform());
  EXPECT_TRUE(TweenUtil::isTweening);
  EXPECT_EQ(popup->GetTransform()->LocalScale(), (Vec3{0.4f, 0.4f, 1}));
  float peak = 0;
  Restart();
  // Each pass runs exactly one frame, so the peak is sampled at every step. The limit of 1 second
  // ends the loop even if the flag never falls; the elapsed check below then fails instead of the
  // test hanging.
  while (TweenUtil::isTweening && elapsed < 1) {
    RunTo(elapsed + kFrame);
    peak = std::max(peak, popup->GetTransform()->LocalScale().x);
  }
  EXPECT_NEAR(elapsed, 0.3, 2.5 * kFrame) << "the guard falls when the tween completes";
  EXPECT_GT(peak, 1.02f) << "back ease-out overshoots";
  const Vec3 scale = popup->GetTransform()->LocalScale();
  EXPECT_FLOAT_EQ(scale.x, 1.0f);
  EXPECT_FLOAT_EQ(scale.y, 1.0f);
  EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

// A plain flag, not a counter: the first completion clears it.
TEST_F(TweenUtilTest, FirstCompletionClearsTheGuardWhileAnotherStillRuns) {
  GameObject* small = UiObject("Small");
  GameObject* big = UiObject("Big");
  TweenUtil::DoPopupOpen(0.4f, 1.0f, 0.3f, small->GetTransform());
  TweenUtil::DoPopupOpen(30, 82, 0.4f, big->GetTransform());
  // 0.35 lies between the two durations of 0.3 and 0.4: the small popup has finished and the big
  // one has not.
  RunTo(0.35);
  EXPECT_FALSE(TweenUtil::isTweening);
  EXPECT_NE(big->GetTransform()->LocalScale().x, 82.0f) << "the second popup is still opening";
  RunTo(0.45);
  EXPECT_FLOAT_EQ(big->GetTransform()->LocalScale().x, 82.0f);
  EXPECT_FALSE(TweenUtil::isTweening);
}

struct MoveCase {
  bool alongX;
  float to;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// failure messages, so it must stay in the namespace of MoveCase.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << (c.alongX ? "along x to " : "along y to ") << c.to; }

class LocalMoveTest : public TweenUtilTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(LocalMoveTest, SlidesWithQuarticEaseOut) {
  const MoveCase c = GetParam();
  GameObject* panel = UiObject("Panel");
  panel->GetTransform()->SetLocalPosition(Vec3{10, 20, 0});
  auto move = [&] {
    if (c.alongX) {
      TweenUtil::DoLocalMoveX(c.to, 0.4f, panel->GetTransform());
    } else {
      TweenUtil::DoLocalMoveY(c.to, 0.4f, panel->GetTransform());
    }
  };
  auto along = [&] { return c.alongX ? panel->GetTransform()->LocalPosition().x : panel->GetTransform()->LocalPosition().y; };
  auto across = [&] { return c.alongX ? panel->GetTransform()->LocalPosition().y : panel->GetTransform()->LocalPosition().x; };
  // Both values are read before the move starts. Dividing by c.to - from below makes progress run
  // from 0 to 1 whichever way the panel travels, for example from 10 down to -300.5.
  const float from = along(), other = across();
  move();
  EXPECT_TRUE(TweenUtil::isTweening);
  // Six frames make 0.1 s, a quarter of the 0.4 s tween. One frame more or less here changes the
  // progress by over 0.06, the tolerance below, so the check also pins the timing.
  RunTo(0.1);
  // Quartic ease-out covers 1 - 0.75^4 (about 68 %) of the way in the first quarter.
  EXPECT_NEAR((along() - from) / (c.to - from), 1 - std::pow(0.75f, 4), 0.06);
  RunTo(0.45);
  EXPECT_FLOAT_EQ(along(), c.to);
  // The other axis must keep its starting value: y stays 20 in the x case and x stays 10 in the y
  // case.
  EXPECT_FLOAT_EQ(across(), other);
  EXPECT_FALSE(TweenUtil::isTweening);
}

INSTANTIATE_TEST_SUITE_P(Axes, LocalMoveTest, ::testing::Values(MoveCase{true, -300.5f}, MoveCase{false, 640.25f}),
                         [](const auto& p) { return std::string(p.param.alongX ? "AlongX" : "AlongY"); });

TEST_F(TweenUtilTest, FadeImageShowsTheObjectAndKeepsItsColour) {
  GameObject* target = UiObject("Fade");
  auto* image = target->AddComponent<Image>();
  image->color = Color{0.2f, 0.4f, 0.6f, 1};
  target->SetActive(false);
  TweenUtil::DoFadeImage(1, 0.25f, 0.4f, target);
  EXPECT_TRUE(target->ActiveSelf());
  EXPECT_FLOAT_EQ(image->color.a, 1);
  EXPECT_TRUE(TweenUtil::isTweening);
  // Halfway through the fade alpha must lie strictly between the start of 1 and the end of 0.25,
  // which rules out a jump at either end.
  RunTo(0.2);
  EXPECT_LT(image->color.a, 1);
  EXPECT_GT(image->color.a, 0.25f);
  RunTo(0.45);
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  // Exact comparison is intended: the fade may write alpha only, so red, green and blue must come
  // back bit for bit.
  EXPECT_EQ(image->color.r, 0.2f);
  EXPECT_EQ(image->color.g, 0.4f);
  EXPECT_EQ(image->color.b, 0.6f);
  EXPECT_FALSE(TweenUtil::isTweening);
}

TEST_F(TweenUtilTest, SizeImageShowsAndScales) {
  GameObject* target = UiObject("Size");
  target->SetActive(false);
  TweenUtil::DoSizeImage(0.2f, 2.0f, 0.4f, target);
  EXPECT_TRUE(target->ActiveSelf());
  EXPECT_EQ(target->GetTransform()->LocalScale(), (Vec3{0.2f, 0.2f, 1}));
  RunTo(0.45);
  EXPECT_FLOAT_EQ(target->GetTransform()->LocalScale().x, 2.0f);
  EXPECT_FLOAT_EQ(target->GetTransform()->LocalScale().y, 2.0f);
  EXPECT_FALSE(TweenUtil::isTweening);
}

// A popup torn down before it finished opening must not leave every guarded
// button dead for the rest of the run.
TEST_F(TweenUtilTest, DestroyedTargetReleasesTheGuard) {
  GameObject* popup = UiObject("Popup");
  TweenUtil::DoPopupOpen(0.4f, 1.0f, 0.3f, popup->GetTransform());
  // Only a third of the 0.3 s tween has run when the popup is destroyed, so normal completion
  // cannot be what lowers the flag.
  RunTo(0.1);
  GameObject::Destroy(popup);
  RunTo(0.5);
  EXPECT_FALSE(TweenUtil::isTweening);
}

TEST_F(TweenUtilTest, MissingTargetsAreIgnored) {
  TweenUtil::DoPopupOpen(0.4f, 1, 0.3f, nullptr);
  TweenUtil::DoFadeImage(0, 1, 0.3f, nullptr);
  TweenUtil::DoSizeImage(0, 1, 0.3f, nullptr);
  TweenUtil::DoLocalMoveX(1, 0.3f, nullptr);
  TweenUtil::DoLocalMoveY(1, 0.3f, nullptr);
  // No frame has run since the calls, so a flag raised for a null target would still be up here.
  EXPECT_FALSE(TweenUtil::isTweening);
}

}  // namespace
}  // namespace meow
