/*
 * Loads the alert and toast templates from the built assets and drives them as a player would, to
 * prove that the XML, the registered components and the view code fit together. The alert tests go
 * through LoadAlert, raise a message, wait for the popup to open and then press a button,
 * collecting the callbacks in a string so that their order shows. The toast test only raises a
 * message and watches it appear and go.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiKitFixture.h"
#include "engine/base/Paths.h"
#include "engine/core/Input.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Prefab.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/AlertView.h"
#include "ui/SAlertViewUI.h"
#include "ui/UiKitComponents.h"

namespace meow {
namespace {

// The templates as the screens use them, from the built packaged data.
class UiKitPrefabTest : public test::UiKitTest {
 protected:
  // The asset path is set before the caches are cleared and before a template is instantiated, so
  // what loads comes from this path. The screen has the size of the fixture's canvas, which lets
  // Tap use canvas positions as pointer positions.
  UiKitPrefabTest() {
    Paths::SetAssetsPath(std::filesystem::path(MEOW_BINARY_DIR) / "assets");
    Resources::Clear();
    LayoutLoader::ClearCache();
    RegisterUiKitComponents();
    Input::SetScreenSize(Vec2{1080, 1920});
  }

  // Returns null when the template cannot be instantiated or holds no AlertView; callers assert on
  // it before going on.
  AlertView* LoadAlert() {
    GameObject* root = Prefab::Instantiate("AlertView", canvas->GetTransform());
    if (!root) return nullptr;
    Frames(1);
    return root->GetComponentInChildren<AlertView>(true);
  }
  // A real tap through the event system at the middle of a widget.
  void Tap(GameObject* widget) {
    auto* rect = dynamic_cast<RectTransform*>(widget->GetTransform());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(rect, nullptr);
    const Vec2 at = rect->WorldRect().Center();
    // Press and release go into separate frames. Frames does not advance elapsed, so a tap costs
    // two frames that RunTo does not count.
    Input::QueuePointer(Input::PointerAction::Down, at);
    Frames(1);
    Input::QueuePointer(Input::PointerAction::Up, at);
    Frames(1);
  }
};

TEST_F(UiKitPrefabTest, AlertTemplateIsFullyWired) {
  AlertView* alert = LoadAlert();
  ASSERT_NE(alert, nullptr) << "prefabs/AlertView.xml did not load";
  EXPECT_FALSE(alert->IsOpen()) << "closed until raised";
  for (bool set : {bool(alert->goPanel), bool(alert->nomalTextPosition), bool(alert->okTextPosition),
                   bool(alert->inputTextPosition), bool(alert->imageTextPosition), bool(alert->imagePosition),
                   bool(alert->imagePositionWithButton), bool(alert->thisText), bool(alert->inputField),
                   bool(alert->okButton), bool(alert->noButton), bool(alert->okButtonText),
                   bool(alert->noButtonText), bool(alert->chkButtonText), bool(alert->BackImgObj),
                   bool(alert->ItemImg), bool(alert->checkObj), bool(alert->oknoObj)}) {
    EXPECT_TRUE(set);
  }
}

TEST_F(UiKitPrefabTest, TappingYesRunsTheCallbackOnceThePopupHasOpened) {
  AlertView* alert = LoadAlert();
  ASSERT_NE(alert, nullptr);
  std::string calls;
  AlertViewOptions options;
  options.okButtonDelegate = [&] { calls += "ok;"; };
  options.cancelButtonDelegate = [&] { calls += "cancel;"; };
  alert->Alert("Quit the game?", options);
  // The options carry no labels, so Yes and No come from the English column of the fixture's text
  // table.
  EXPECT_EQ(alert->okButtonText->text, "Yes");
  EXPECT_EQ(alert->noButtonText->text, "No");
  Tap(alert->okButton->GetGameObject());
  EXPECT_EQ(calls, "") << "a tap while the panel pops up is lost";
  // Elapsed is still 0 after the tap, so this runs 30 more frames and the popup has finished
  // opening before the second tap.
  RunTo(0.5);
  Tap(alert->okButton->GetGameObject());
  EXPECT_EQ(calls, "ok;");
  EXPECT_FALSE(alert->IsOpen());
}

TEST_F(UiKitPrefabTest, BackdropAndSingleOkClose) {
  AlertView* alert = LoadAlert();
  ASSERT_NE(alert, nullptr);
  std::string calls;
  AlertViewOptions options;
  options.okButtonDelegate = [&] { calls += "ok;"; };
  options.dismissDelegate = [&] { calls += "dismiss;"; };
  alert->CheckAlert("Saved to the album", options);
  EXPECT_EQ(alert->chkButtonText->text, "OK");
  RunTo(0.5);
  GameObject* ok = alert->checkObj->GetTransform()->Find("Ok")->GetGameObject();
  Tap(ok);
  // The string fixes the order: the dismiss callback runs before the ok callback.
  EXPECT_EQ(calls, "dismiss;ok;");
  calls.clear();
  // This alert passes no options, yet closing it must add dismiss again: the delegate handed to
  // CheckAlert stays in place for later alerts. It captures calls by reference, so calls must
  // outlive the presses.
  alert->Alert("A notice");
  RunTo(1.0);
  GameObject* backdrop = alert->goPanel->GetTransform()->Find("Backdrop")->GetGameObject();
  // Press is called on the button itself, so this step checks the wiring of the backdrop and not
  // the pointer hit.
  backdrop->GetComponent<Button>()->Press();
  EXPECT_FALSE(alert->IsOpen());
  EXPECT_EQ(calls, "dismiss;");
}

TEST_F(UiKitPrefabTest, ToastTemplateShowsAndHidesItself) {
  GameObject* root = Prefab::Instantiate("SAlertView", canvas->GetTransform());
  ASSERT_NE(root, nullptr) << "prefabs/SAlertView.xml did not load";
  auto* toast = root->GetComponent<SAlertViewUI>();
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(toast->thisText);
  EXPECT_FALSE(root->ActiveSelf());
  toast->SAlert("Please wait for the advert");
  Restart();
  RunTo(0.5);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_FLOAT_EQ(root->GetComponent<Image>()->color.a, 0.6f);
  EXPECT_EQ(toast->thisText->text, "Please wait for the advert");
  // By 1.5 s the toast has deactivated its own root without input, and its fades have released the
  // tween guard.
  RunTo(1.5);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_FALSE(TweenUtil::isTweening);
}

}  // namespace
}  // namespace meow
