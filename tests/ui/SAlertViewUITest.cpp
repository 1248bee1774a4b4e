/*
 * Checks a toast, a short message on a strip that fades in, holds and hides itself, by sampling it
 * at chosen times. SAlert starts the schedule, Restart sets the clock to zero and RunTo moves to
 * each moment. The tests also cover how the toast shares the TweenUtil::isTweening guard with
 * other animations and what happens when it is shown again or destroyed halfway.
 */
#include <gtest/gtest.h>

#include "UiKitFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/SAlertViewUI.h"

namespace meow {
namespace {

class ToastTest : public test::UiKitTest {
 protected:
  ToastTest() {
    GameObject* strip = UiObject("SAlertView");
    image = strip->AddComponent<Image>();
    // Red, so that the later check for 0.3 in each colour channel proves that SAlert sets the
    // colour itself.
    image->color = Color{1, 0, 0, 1};
    GameObject* label = UiObject("Text", strip);
    text = label->AddComponent<Text>();
    text->color.a = 0;
    toast = strip->AddComponent<SAlertViewUI>();
    toast->thisText = text;
    strip->SetActive(false);
    Frames(1);
  }
  bool ToastShown() const { return toast->GetGameObject()->ActiveSelf(); }
  bool TextShown() const { return text->GetGameObject()->ActiveSelf(); }

  Image* image = nullptr;
  Text* text = nullptr;
  SAlertViewUI* toast = nullptr;
};

// A range is wide in the middle of a fade and a single value where the alpha rests. At 1.1 s the
// text is halfway through its fade-out, so 0.05 to 0.95 accepts any easing curve.
struct Moment {
  double at;
  bool guard;
  bool toastShown;
  bool textShown;
  float stripMin, stripMax;  // strip alpha range
  float textMin, textMax;    // text alpha range
};

// From the call: strip 0 → 0.6 in 0.2 s, text 0 → 1 in 0.2 s; text out from
// 1.0 s, hidden at 1.2 s; strip out from 1.2 s, toast hidden at 1.4 s; the
// guard holds for the first 1.2 s.
TEST_F(ToastTest, FollowsItsTimeline) {
  toast->SAlert("Too many objects");
  EXPECT_TRUE(ToastShown());
  EXPECT_EQ(text->text, "Too many objects");
  EXPECT_TRUE(TweenUtil::isTweening);
  EXPECT_FLOAT_EQ(image->color.r, 0.3f);
  EXPECT_FLOAT_EQ(image->color.g, 0.3f);
  EXPECT_FLOAT_EQ(image->color.b, 0.3f);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);

  // The times keep clear of the switching points, such as 1.1 and 1.25 around 1.2, so a frame of
  // rounding cannot change the result. They must ascend, since the loop only runs forwards.
  const Moment moments[] = {
      {0.1, true, true, true, 0.05f, 0.55f, 0.1f, 0.95f},
      {0.5, true, true, true, 0.6f, 0.6f, 1, 1},
      {0.95, true, true, true, 0.6f, 0.6f, 1, 1},
      {1.1, true, true, true, 0.6f, 0.6f, 0.05f, 0.95f},
      {1.25, false, true, false, 0.3f, 0.6f, 0, 0.05f},
      {1.33, false, true, false, 0.05f, 0.55f, 0, 0.05f},
      {1.45, false, false, false, 0, 0.05f, 0, 0.05f},
      {3.0, false, false, false, 0, 0.05f, 0, 0.05f},
  };
  Restart();
  for (const Moment& m : moments) {
    RunTo(m.at);
    SCOPED_TRACE(testing::Message() << "at " << m.at << " s");
    EXPECT_EQ(TweenUtil::isTweening, m.guard);
    EXPECT_EQ(ToastShown(), m.toastShown);
    EXPECT_EQ(TextShown(), m.textShown);
    EXPECT_GE(image->color.a, m.stripMin - 1e-4f);
    EXPECT_LE(image->color.a, m.stripMax + 1e-4f);
    EXPECT_GE(text->color.a, m.textMin - 1e-4f);
    EXPECT_LE(text->color.a, m.textMax + 1e-4f);
  }
}

TEST_F(ToastTest, SecondToastReplacesTheTextButKeepsTheFirstSchedule) {
  toast->SAlert("first");
  Restart();
  RunTo(0.7);
  // A schedule of its own would keep the second text until 0.7 + 1.2 = 1.9 s; it goes at 1.2 s
  // instead.
  toast->SAlert("second");
  EXPECT_EQ(text->text, "second");
  EXPECT_TRUE(TweenUtil::isTweening);
  RunTo(1.3);
  EXPECT_FALSE(TextShown()) << "the first text routine hides the text at 1.2 s";
  EXPECT_FALSE(TweenUtil::isTweening);
  RunTo(1.5);
  EXPECT_FALSE(ToastShown()) << "the first strip routine hides the toast at 1.4 s";
  RunTo(3.0);
  EXPECT_FALSE(ToastShown());
  EXPECT_FALSE(TweenUtil::isTweening);
}

// The toast raises the guard when its routines start, not when they fade out:
// once another animation has cleared it, it stays down.
TEST_F(ToastTest, FadeOutsDoNotRaiseTheGuardAgain) {
  GameObject* popup = UiObject("Popup");
  toast->SAlert("hello");
  Restart();
  RunTo(0.5);
  // Runs from 0.5 to 0.8 s, so its end clears the guard before the text starts to fade at 1.0 s.
  TweenUtil::DoPopupOpen(0.4f, 1.0f, 0.3f, popup->GetTransform());
  RunTo(0.9);
  ASSERT_FALSE(TweenUtil::isTweening) << "the popup's completion clears the guard";
  // Checks after each frame, past the end of both fades, so even a brief return of the guard is
  // caught.
  while (elapsed < 1.6) {
    RunTo(elapsed + kFrame);
    SCOPED_TRACE(testing::Message() << "at " << elapsed << " s");
    ASSERT_FALSE(TweenUtil::isTweening);
  }
  EXPECT_FALSE(ToastShown());
}

TEST_F(ToastTest, ToastTornDownMidwayReleasesTheGuard) {
  toast->SAlert("leaving");
  Restart();
  RunTo(0.5);
  // Left alone, the guard would hold until 1.2 s, so finding it down at 0.6 s shows that the
  // teardown released it.
  GameObject::Destroy(toast->GetGameObject());
  RunTo(0.6);
  EXPECT_FALSE(TweenUtil::isTweening);
}

TEST_F(ToastTest, ShowsAgainAfterHiding) {
  toast->SAlert("one");
  Restart();
  RunTo(1.6);
  ASSERT_FALSE(ToastShown());
  toast->SAlert("two");
  EXPECT_TRUE(ToastShown());
  // The first run hid the text object separately from the strip, so both must be switched on
  // again.
  EXPECT_TRUE(TextShown());
  Restart();
  RunTo(0.5);
  EXPECT_FLOAT_EQ(image->color.a, 0.6f);
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);
  EXPECT_EQ(text->text, "two");
}

}  // namespace
}  // namespace meow
