/*
 * Tests the alert window against a hand-built object tree, with time moved on frame by frame by
 * the fixture. One table raises each alert variant and checks its font size, message anchor and
 * visible rows; a second table runs the three button handlers. The remaining tests follow what
 * carries over from one alert to the next: layout, labels and stored callbacks. Most of them
 * depend on TweenUtil::isTweening, the shared guard that is up while the window pops up and makes
 * presses do nothing, so they wait for the pop-up before they press or dismiss.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiKitFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/AlertView.h"

namespace meow {
namespace {

// A screen's back-key handling in miniature: an open alert takes the press,
// otherwise the press counts towards quitting.
class BackKeyProbe : public Behaviour {
 public:
  Ref<AlertView> alertView;
  int clickCount = 0;

 protected:
  void Update() override {
    if (!Input::GetBackDown()) return;
    // DismissIfOpen also returns true when the alert is open but still popping up, so such a press
    // is used up without closing anything and without being counted.
    if (alertView && alertView->DismissIfOpen()) return;
    ++clickCount;
  }
};

class AlertViewTest : public test::UiKitTest {
 protected:
  // Each text anchor gets its own y (0, 100, 200, 300), so the message's y alone tells which
  // anchor was used. The picture anchors are told apart in the same way by -100 and -200.
  AlertViewTest() {
    GameObject* panel = UiObject("AlertView");
    GameObject* window = UiObject("Window", panel);
    alert = window->AddComponent<AlertView>();
    // The panel is the parent that is switched on and off, while the AlertView component sits on
    // the window below it, whose scale the pop-up changes.
    alert->goPanel = panel;
    auto anchor = [&](const char* name, float x, float y) {
      GameObject* a = UiObject(name, window);
      a->GetTransform()->SetLocalPosition(Vec3{x, y, 0});
      return a->GetTransform();
    };
    alert->nomalTextPosition = anchor("NomalTextPosition", 0, 0);
    alert->okTextPosition = anchor("OkTextPosition", 0, 100);
    alert->inputTextPosition = anchor("InputTextPosition", 0, 200);
    alert->imageTextPosition = anchor("ImageTextPosition", 0, 300);
    alert->imagePosition = anchor("ImagePosition", 0, -100);
    alert->imagePositionWithButton = anchor("ImagePositionWithButton", 0, -200);
    alert->thisText = UiObject("Message", window)->AddComponent<Text>();
    alert->inputField = UiObject("InputField", window)->AddComponent<InputField>();
    GameObject* okno = UiObject("OkNo", window);
    alert->oknoObj = okno;
    alert->okButton = UiObject("Yes", okno)->AddComponent<Button>();
    alert->noButton = UiObject("No", okno)->AddComponent<Button>();
    alert->okButtonText = UiObject("Label", alert->okButton->GetGameObject())->AddComponent<Text>();
    alert->noButtonText = UiObject("Label", alert->noButton->GetGameObject())->AddComponent<Text>();
    GameObject* check = UiObject("Check", window);
    alert->checkObj = check;
    checkButton = check->AddComponent<Button>();
    alert->chkButtonText = UiObject("Label", check)->AddComponent<Text>();
    alert->BackImgObj = UiObject("BackImg", window);
    alert->ItemImg = UiObject("ItemImg", alert->BackImgObj.Get())->AddComponent<Image>();
    // Wired as the layout file wires them.
    alert->okButton->onClick.AddListener([a = alert] { a->OnPressOKButton(); });
    alert->noButton->onClick.AddListener([a = alert] { a->OnPressCancelButton(); });
    checkButton->onClick.AddListener([a = alert] { a->OnCheckButtonClick(); });
    // The alert starts closed, so the first one a test raises counts as an opening and gets its
    // pop-up.
    panel->SetActive(false);
    Frames(1);
  }

  // Options that record which callback ran.
  AlertViewOptions Recording() {
    // Each callback appends its name and a semicolon, so one string shows both the order and the
    // number of calls: "dismiss;ok;" means dismiss ran first and each ran once.
    AlertViewOptions o;
    o.okButtonDelegate = [this] { calls += "ok;"; };
    o.cancelButtonDelegate = [this] { calls += "cancel;"; };
    o.dismissDelegate = [this] { calls += "dismiss;"; };
    return o;
  }
  // Counts from the current time, so it can be used again for a second alert in the same test.
  // After 0.35 s the tests expect the guard down and the scale at 1.
  void WaitForPopup() { RunTo(elapsed + 0.35); }
  bool Shown(const Ref<GameObject>& o) const { return o->ActiveSelf(); }
  bool InputShown() const { return alert->inputField->GetGameObject()->ActiveSelf(); }
  float MessageY() const { return alert->thisText->GetTransform()->LocalPosition().y; }

  AlertView* alert = nullptr;
  Button* checkButton = nullptr;
  std::string calls;
};

// One row of the variant table: a call that raises the alert, and the look expected right after
// it. The raise function is handed recording options, which the variants without options ignore.
struct VariantCase {
  const char* name;
  std::function<void(AlertView&, const AlertViewOptions&)> raise;
  float fontSize;
  float messageY;  // local y of the anchor the message goes to
  bool okNo, check, input, picture;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.name; }

class AlertVariantTest : public AlertViewTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(AlertVariantTest, ShowsItsRowsAtItsAnchors) {
  const VariantCase& c = GetParam();
  c.raise(*alert, Recording());
  // Nothing is waited for: text, rows and position must be right as soon as the call returns,
  // while the window is still growing.
  EXPECT_TRUE(alert->IsOpen());
  EXPECT_EQ(alert->thisText->text, "Message");
  EXPECT_FLOAT_EQ(alert->thisText->fontSize, c.fontSize);
  EXPECT_FLOAT_EQ(MessageY(), c.messageY);
  EXPECT_EQ(Shown(alert->oknoObj), c.okNo);
  EXPECT_EQ(Shown(alert->checkObj), c.check);
  EXPECT_EQ(InputShown(), c.input);
  EXPECT_EQ(Shown(alert->BackImgObj), c.picture);
}

// Stands for a call without options, after which the cases below expect no button row. That
// differs from AlertViewOptions{}, which is a given set of options whose callbacks are empty.
const auto kNone = AlertView::Options{};

// The four flags at the end of a case are okNo, check, input and picture. "Question", for example,
// expects size 48, the anchor at y 100 and only the yes/no row. "ImageWithoutOptions" stands out:
// its message goes to y 100, not 300, and no picture shows. The last lambda turns the case name
// into the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Variants, AlertVariantTest,
    ::testing::Values(
        VariantCase{"Notice", [](AlertView& a, const AlertViewOptions&) { a.Alert("Message"); }, 52, 0, false, false,
                    false, false},
        VariantCase{"NoticeSized", [](AlertView& a, const AlertViewOptions&) { a.Alert("Message", 44); }, 44, 0, false,
                    false, false, false},
        VariantCase{"Question", [](AlertView& a, const AlertViewOptions& o) { a.Alert("Message", o); }, 48, 100, true,
                    false, false, false},
        VariantCase{"QuestionSized", [](AlertView& a, const AlertViewOptions& o) { a.Alert("Message", 36, o); }, 36,
                    100, true, false, false, false},
        VariantCase{"QuestionSizedWithoutOptions",
                    [](AlertView& a, const AlertViewOptions&) { a.Alert("Message", 36, kNone); }, 36, 100, false,
                    false, false, false},
        VariantCase{"Input", [](AlertView& a, const AlertViewOptions& o) { a.Alert("Message", true, "Kitty", o); }, 44,
                    200, true, false, true, false},
        VariantCase{"InputWithoutOptions",
                    [](AlertView& a, const AlertViewOptions&) { a.Alert("Message", true, "Kitty", kNone); }, 44, 200,
                    false, false, true, false},
        VariantCase{"CheckInput",
                    [](AlertView& a, const AlertViewOptions& o) { a.CheckAlert("Message", true, "Kitty", o); }, 44,
                    200, false, true, true, false},
        VariantCase{"Check", [](AlertView& a, const AlertViewOptions& o) { a.CheckAlert("Message", o); }, 48, 100,
                    false, true, false, false},
        VariantCase{"Image", [](AlertView& a, const AlertViewOptions& o) { a.ImageAlert("Message", nullptr, o); }, 44,
                    300, true, false, false, true},
        VariantCase{"ImageWithoutOptions",
                    [](AlertView& a, const AlertViewOptions&) { a.ImageAlert("Message", nullptr, kNone); }, 44, 100,
                    false, false, false, false}),
    [](const ::testing::TestParamInfo<VariantCase>& p) { return std::string(p.param.name); });

TEST_F(AlertViewTest, InputVariantsFillTheField) {
  alert->Alert("Name?", true, "Kitty", Recording());
  EXPECT_EQ(alert->inputField->Text(), "Kitty");
  // The guard has to fall before the dismissal can take effect, and only a closed alert is opened
  // afresh by the next call.
  WaitForPopup();
  alert->OnDismissButtonClick();
  alert->CheckAlert("Text?", true, "Hello", Recording());
  EXPECT_EQ(alert->inputField->Text(), "Hello");
}

// With input false the variants stop after the options: the rest keeps the
// state of the alert before.
TEST_F(AlertViewTest, InputFlagFalseKeepsThePreviousLayout) {
  alert->CheckAlert("Check", Recording());
  // Only the text and the size change, from 48 to 44. The check row and y 100 are left over from
  // the first alert, and "ignored" never reaches the field.
  alert->Alert("Other", false, "ignored", Recording());
  EXPECT_EQ(alert->thisText->text, "Other");
  EXPECT_FLOAT_EQ(alert->thisText->fontSize, 44);
  EXPECT_TRUE(Shown(alert->checkObj));
  EXPECT_FALSE(Shown(alert->oknoObj));
  EXPECT_FALSE(InputShown());
  EXPECT_FLOAT_EQ(MessageY(), 100);
  EXPECT_EQ(alert->inputField->Text(), "");
}

TEST_F(AlertViewTest, PicturePlacedAboveTheButtonsWithItsSprite) {
  // The sprite needs no texture, because the test only compares the pointer.
  auto sprite = std::make_shared<Sprite>("item", nullptr, Rect{0, 0, 10, 10});
  alert->ImageAlert("Watch an advert?", sprite, Recording());
  EXPECT_EQ(alert->ItemImg->sprite, sprite);
  // With options the buttons are visible and the picture takes the anchor at -200; without them,
  // further down, it takes the one at -100.
  EXPECT_FLOAT_EQ(alert->BackImgObj->GetTransform()->LocalPosition().y, -200);
  WaitForPopup();
  alert->OnDismissButtonClick();
  alert->ImageAlert("No options", sprite, kNone);
  EXPECT_FLOAT_EQ(alert->BackImgObj->GetTransform()->LocalPosition().y, -100);
}

TEST_F(AlertViewTest, LabelsResetToLocalisedDefaultsAndOptionsOverrideThem) {
  // Fixes the language so that the default labels are known. The no label has no override and must
  // therefore show the localised default.
  Localization::SetLanguage("Korean");
  AlertViewOptions o = Recording();
  o.okButtonText = "Save";
  o.chkButtonText = "Fine";
  alert->Alert("Q", o);
  EXPECT_EQ(alert->okButtonText->text, "Save");
  EXPECT_EQ(alert->noButtonText->text, "아니오");
  EXPECT_EQ(alert->chkButtonText->text, "Fine");
  // A notice shows no buttons but still resets the labels, so "Save" and "Fine" do not leak into a
  // later alert.
  alert->Alert("Notice");
  EXPECT_EQ(alert->okButtonText->text, "예");
  EXPECT_EQ(alert->chkButtonText->text, "확인");
  alert->SetOkNoButtonText("A", "B");
  alert->SetCheckButtonText("C");
  EXPECT_EQ(alert->okButtonText->text, "A");
  EXPECT_EQ(alert->noButtonText->text, "B");
  EXPECT_EQ(alert->chkButtonText->text, "C");
}

TEST_F(AlertViewTest, OpeningPopsUpOnceAndSetsTheGuard) {
  alert->Alert("Q", Recording());
  EXPECT_TRUE(TweenUtil::isTweening);
  // The pop-up starts at scale 0.4 and ends at 1, so the scale shows whether one has begun.
  EXPECT_FLOAT_EQ(alert->GetTransform()->LocalScale().x, 0.4f);
  WaitForPopup();
  EXPECT_FALSE(TweenUtil::isTweening);
  EXPECT_FLOAT_EQ(alert->GetTransform()->LocalScale().x, 1.0f);
  alert->Alert("Replaced while open");
  EXPECT_FALSE(TweenUtil::isTweening) << "no second pop-up while open";
  EXPECT_FLOAT_EQ(alert->GetTransform()->LocalScale().x, 1.0f);
  EXPECT_EQ(alert->thisText->text, "Replaced while open");
}

TEST_F(AlertViewTest, YesDuringThePopupDoesNothingAfterItRunsOnce) {
  alert->Alert("Quit?", Recording());
  // Sets the clock back so that the times below count from the moment the alert was raised.
  Restart();
  RunTo(0.1);
  alert->okButton->Press();
  EXPECT_TRUE(alert->IsOpen());
  EXPECT_EQ(calls, "");
  RunTo(0.35);
  // The same press that was swallowed at 0.1 s now works, and the earlier one was not queued:
  // "ok;" appears once.
  alert->okButton->Press();
  EXPECT_FALSE(alert->IsOpen());
  EXPECT_EQ(calls, "dismiss;ok;") << "closed first, then the OK callback, once";
}

struct PressCase {
  const char* name;
  // A plain function pointer is enough, since the lambdas in the table capture nothing.
  void (*press)(AlertView&);
  const char* calls;
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class AlertPressTest : public AlertViewTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(AlertPressTest, GuardedAndClosingBeforeTheCallback) {
  alert->Alert("Q", Recording());
  GetParam().press(*alert);
  EXPECT_EQ(calls, "") << "the guard holds while the alert pops up";
  EXPECT_TRUE(alert->IsOpen());
  WaitForPopup();
  // Starts as true so that the last check also fails if the callback never runs.
  bool openInCallback = true;
  // Replaces the callback stored by the alert above. It captures a local by reference, so it must
  // not run after the test body ends.
  alert->okButtonDelegate = [&] {
    calls += "ok;";
    openInCallback = alert->IsOpen();
  };
  alert->cancelButtonDelegate = [&] {
    calls += "cancel;";
    openInCallback = alert->IsOpen();
  };
  GetParam().press(*alert);
  EXPECT_EQ(calls, GetParam().calls);
  EXPECT_FALSE(alert->IsOpen());
  EXPECT_FALSE(openInCallback);
}

// All three handlers run the dismiss callback first. The check button shares the OK callback, so
// its row expects the same string as "Yes".
INSTANTIATE_TEST_SUITE_P(Handlers, AlertPressTest,
                         ::testing::Values(
                             PressCase{"Yes", [](AlertView& a) { a.OnPressOKButton(); }, "dismiss;ok;"},
                             PressCase{"No", [](AlertView& a) { a.OnPressCancelButton(); }, "dismiss;cancel;"},
                             PressCase{"Check", [](AlertView& a) { a.OnCheckButtonClick(); }, "dismiss;ok;"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AlertViewTest, OkCallbackMayRaiseANewAlertOnTheSamePanel) {
  AlertViewOptions o = Recording();
  // This works because the old alert is closed before the callback runs. In the opposite order,
  // the close would hide the new alert and no fresh pop-up would start.
  o.okButtonDelegate = [this] { alert->Alert("Saved", 44); };
  alert->Alert("Save?", o);
  WaitForPopup();
  alert->OnPressOKButton();
  EXPECT_TRUE(alert->IsOpen());
  EXPECT_EQ(alert->thisText->text, "Saved");
  EXPECT_FALSE(Shown(alert->oknoObj));
  EXPECT_TRUE(TweenUtil::isTweening) << "opened afresh, with its pop-up";
  EXPECT_FLOAT_EQ(alert->GetTransform()->LocalScale().x, 0.4f);
  WaitForPopup();
  EXPECT_TRUE(alert->IsOpen()) << "stays until its own buttons close it";
}

TEST_F(AlertViewTest, EmptyCallbacksInOptionsClearStoredOnes) {
  alert->Alert("First", Recording());
  WaitForPopup();
  alert->OnDismissButtonClick();
  calls.clear();
  // Options are given here, so their empty callbacks overwrite the stored ones. The OK press must
  // then close the alert without calling anything.
  alert->Alert("Second", AlertViewOptions{});
  WaitForPopup();
  alert->OnPressOKButton();
  EXPECT_EQ(calls, "");
  EXPECT_FALSE(alert->IsOpen());
}

TEST_F(AlertViewTest, NoticesKeepTheStoredCallbacks) {
  alert->Alert("Q", Recording());
  WaitForPopup();
  alert->OnDismissButtonClick();
  // The first dismissal has already logged "dismiss;", so the log is emptied to show only what the
  // notice causes.
  calls.clear();
  alert->Alert("Notice");
  WaitForPopup();
  alert->OnDismissButtonClick();
  // The callback comes from the first alert: a notice brings no options and leaves the stored ones
  // in place.
  EXPECT_EQ(calls, "dismiss;");
}

// The back key on a screen closes the alert, runs only its dismiss callback
// and is not counted towards quitting.
TEST_F(AlertViewTest, BackKeyClosesTheAlertWithoutCounting) {
  auto* probe = GameObject::Create("Screen")->AddComponent<BackKeyProbe>();
  probe->alertView = alert;
  alert->Alert("Quit?", Recording());
  WaitForPopup();
  Input::QueueBack();
  // The queued press is seen by the probe's Update during this one frame.
  Frames(1);
  EXPECT_FALSE(alert->IsOpen());
  EXPECT_EQ(calls, "dismiss;");
  EXPECT_EQ(probe->clickCount, 0);
  Input::QueueBack();
  Frames(1);
  EXPECT_EQ(probe->clickCount, 1) << "with nothing open the press counts";
}

TEST_F(AlertViewTest, BackKeyDuringThePopupIsTakenButClosesNothing) {
  auto* probe = GameObject::Create("Screen")->AddComponent<BackKeyProbe>();
  probe->alertView = alert;
  alert->Alert("Quit?", Recording());
  // Queued without waiting, so the press arrives while the guard is still up.
  Input::QueueBack();
  Frames(1);
  EXPECT_TRUE(alert->IsOpen());
  EXPECT_EQ(calls, "");
  EXPECT_EQ(probe->clickCount, 0);
}

}  // namespace
}  // namespace meow
