/*
 * Drives the capture panel frame by frame with a scripted renderer and gallery, so nothing is
 * really drawn or put in an album. The fixture wires a small scene by hand; its renderer callback
 * notes how the stage looks at the moment of the picture and hands back a uniform buffer. The
 * tests start a capture, step the engine past its end, or leave in the middle, and then compare
 * the noted calls, the stored pictures, the alert's text and the state of the stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Localization.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/layout/EngineSystems.h"
#include "engine/platform/PngCodec.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/InGameManager.h"
#include "services/Clock.h"
#include "services/ScriptedGallery.h"
#include "stage/CaptureCanvas.h"
#include "stage/TransSliderUI.h"
#include "BareAlertView.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

// Given to Input as the screen size; the stored picture has to decode to exactly this width and
// height.
constexpr int kW = 108;
constexpr int kH = 192;
// Differs from white in red, green and blue, so a clear colour left white by a capture is noticed
// in ExpectRestored.
const Color kStageColor(0.968f, 0.945f, 0.905f, 1);

// What the stage looked like when the renderer was asked for a picture.
struct RenderCall {
  Camera* camera = nullptr;
  int channels = 0;
  // A copy, not a reference: the capture changes the main camera's colour for the picture and puts
  // it back afterwards.
  Color mainClear;
  bool panelBackgroundShown = true;
  bool stageBackgroundShown = true;
  bool blockerShown = false;
};

class CaptureCanvasTest : public ::testing::Test {
 protected:
  CaptureCanvasTest() {
    EngineSystems::Install(engine);
    // The flag is shared by the whole process, so a value left by another test would carry over;
    // the destructor resets it too.
    TweenUtil::isTweening = false;
    Input::SetScreenSize({kW, kH});
    // Only the English column is read here. {0} becomes the folder and {1} the file name, which
    // gives "Saved Meowdrobe/20261224203015.png".
    Localization::LoadSheet(
        "key,Korean,English,Japanese\n"
        "Scene.Main.SavePath,a,Saved {0}/{1},c\n"
        "Scene.Main.Permissions,a,Permission?,c\n"
        "Scene.Main.CaptureFailed,a,Failed,c\n");
    Localization::SetLanguage("English");
    // The picture's name is made from this moment: 2026, 12, 24, 20, 30, 15 gives 20261224203015.
    // The time stays put, so a second capture meets the same name.
    Clock::SetNow({2026, 12, 24, 20, 30, 15});
    Gallery::Use(gallery);

    GameObject* state = GameObject::Create("InGameManager");
    state->AddComponent<InGameManager>()->folderName = "Meowdrobe";

    mainCamera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    mainCamera->clearColor = kStageColor;
    for (Camera** camera : {&tranCamera, &fullCamera}) {
      GameObject* object = GameObject::Create("RenderCamera");
      *camera = object->AddComponent<Camera>();
      // Both picture cameras start switched off, which is the state ExpectRestored looks for after
      // a capture.
      object->SetActive(false);
    }
    stageBG = GameObject::Create("BG");
    mainPanel = GameObject::Create("MainCanvas");
    mainPanel->SetActive(false);

    alert = test::BareAlertView();

    GameObject* panel = GameObject::Create("CaptureCanvas");
    capture = panel->AddComponent<CaptureCanvas>();
    capture->mainCanvas = mainPanel;
    capture->alertView = alert;
    capture->mainCamera = mainCamera;
    capture->tranRenderCamera = tranCamera;
    capture->fullRenderCamera = fullCamera;
    capture->goBG = GameObject::Create("goBG", panel->GetTransform());
    capture->dontTouch = GameObject::Create("DontTouch", panel->GetTransform());
    capture->dontTouch->SetActive(false);
    // Runs in the middle of a capture, so the states it stores are those of the picture itself,
    // before the panel puts them back.
    capture->renderer = [this](Camera& camera, int width, int height, int channels) -> std::optional<PixelBuffer> {
      calls.push_back({&camera, channels, mainCamera->clearColor, capture->goBG->ActiveSelf(), stageBG->ActiveSelf(),
                       capture->dontTouch->ActiveSelf()});
      if (failRender) return std::nullopt;
      PixelBuffer picture(width, height, channels);
      picture.pixels.assign(picture.pixels.size(), 200);
      return picture;
    };

    // The switch sits on the panel background, which a capture without background hides.
    GameObject* sliderObject = GameObject::Create("TransSlider", capture->goBG->GetTransform());
    // Wired while inactive and switched on at the end, so that its activation finds the toggle,
    // the panel and the stage background already set.
    sliderObject->SetActive(false);
    slider = sliderObject->AddComponent<TransSliderUI>();
    toggle = sliderObject->AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(true);
    slider->toggle = toggle;
    slider->goCaptureCanvas = capture;
    slider->stageBG = stageBG;
    capture->transSliderUI = slider;
    sliderObject->SetActive(true);
    Frames(1);
  }
  ~CaptureCanvasTest() override {
    // Gallery and clock are global; without this the next test would still use this fixture's.
    Gallery::Use(nullptr);
    Clock::UseSystemClock();
    TweenUtil::isTweening = false;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  // Background switch as the player flips it.
  void SetBackground(bool on) {
    // The value is set silently and the handler called directly, so the switch takes effect
    // through this call and not through the toggle's event.
    toggle->SetIsOnWithoutNotify(on);
    slider->OnTransValueButtonClick();
  }
  // The stage background is left out on purpose of this check's scope: with the switch off it
  // stays hidden after a capture, until the panel is left.
  void ExpectRestored() {
    EXPECT_FALSE(capture->Capturing());
    EXPECT_EQ(mainCamera->clearColor.r, kStageColor.r);
    EXPECT_EQ(mainCamera->clearColor.b, kStageColor.b);
    EXPECT_TRUE(capture->goBG->ActiveSelf());
    EXPECT_FALSE(capture->dontTouch->ActiveSelf());
    EXPECT_FALSE(tranCamera->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(fullCamera->GetGameObject()->ActiveSelf());
  }
  // Empty while the alert is closed, so a text left from an earlier alert is not taken for a new
  // one.
  std::string Message() { return alert->goPanel->ActiveSelf() ? alert->thisText->text : std::string(); }

  Engine engine;
  std::shared_ptr<ScriptedGallery> gallery = std::make_shared<ScriptedGallery>();
  Camera* mainCamera = nullptr;
  Camera* tranCamera = nullptr;
  Camera* fullCamera = nullptr;
  GameObject* stageBG = nullptr;
  GameObject* mainPanel = nullptr;
  AlertView* alert = nullptr;
  CaptureCanvas* capture = nullptr;
  TransSliderUI* slider = nullptr;
  Toggle* toggle = nullptr;
  std::vector<RenderCall> calls;
  bool failRender = false;
};

TEST_F(CaptureCanvasTest, WithTheBackgroundThePictureIsRgbFromTheFullCameraNamedByTheTime) {
  capture->TakeScreenShot();
  Frames(6);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].camera, fullCamera);
  EXPECT_EQ(calls[0].channels, 3);
  EXPECT_TRUE(calls[0].stageBackgroundShown);
  EXPECT_TRUE(calls[0].blockerShown);
  // Checked with count first, because the operator[] below would insert an empty picture under a
  // missing name.
  ASSERT_EQ(gallery->pictures.count("Meowdrobe/20261224203015.png"), 1u);
  const std::string& png = gallery->pictures["Meowdrobe/20261224203015.png"];
  const auto decoded = PngCodec::Decode({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, kW);
  EXPECT_EQ(decoded->height, kH);
  EXPECT_EQ(Message(), "Saved Meowdrobe/20261224203015.png");
  ExpectRestored();
}

TEST_F(CaptureCanvasTest, WithoutTheBackgroundItIsHiddenForThePictureOnlyOnAWhiteStage) {
  SetBackground(false);
  EXPECT_TRUE(capture->transparency);
  EXPECT_FALSE(stageBG->ActiveSelf());
  capture->TakeScreenShot();
  Frames(6);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].camera, tranCamera);
  EXPECT_EQ(calls[0].channels, 4);
  EXPECT_FALSE(calls[0].stageBackgroundShown);
  // The switch already hid the stage background; the panel's own background is hidden for the
  // picture only and is back in ExpectRestored.
  EXPECT_FALSE(calls[0].panelBackgroundShown);
  EXPECT_EQ(calls[0].mainClear.r, 1);
  EXPECT_EQ(calls[0].mainClear.g, 1);
  ExpectRestored();
  // Leaving the panel brings the stage background back.
  capture->OnMainButtonClick();
  EXPECT_TRUE(stageBG->ActiveSelf());
  EXPECT_TRUE(mainPanel->ActiveSelf());
  EXPECT_FALSE(capture->GetGameObject()->ActiveSelf());
}

TEST_F(CaptureCanvasTest, TwoCapturesInOneSecondGetTwoNames) {
  capture->TakeScreenShot();
  capture->TakeScreenShot();  // ignored while the first one runs
  Frames(6);
  capture->TakeScreenShot();
  Frames(6);
  // Three requests, two pictures: the second request came while the first was running.
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(gallery->pictures.size(), 2u);
  EXPECT_EQ(gallery->pictures.count("Meowdrobe/20261224203015.png"), 1u);
  EXPECT_EQ(gallery->pictures.count("Meowdrobe/20261224203015_1.png"), 1u);
  EXPECT_EQ(Message(), "Saved Meowdrobe/20261224203015_1.png");
}

TEST_F(CaptureCanvasTest, FailuresAreToldAndLeaveTheStageAsItWas) {
  LogCapture log;
  struct Case {
    const char* name;
    bool failRender;
    bool failWrite;
  };
  for (const Case& c : {Case{"render", true, false}, Case{"write", false, true}}) {
    failRender = c.failRender;
    gallery->failWrites = c.failWrite;
    // With the background off there is more to undo: the white clear colour and the hidden panel
    // background.
    SetBackground(false);
    capture->TakeScreenShot();
    Frames(6);
    EXPECT_TRUE(gallery->pictures.empty()) << c.name;
    EXPECT_EQ(Message(), "Failed") << c.name;
    ExpectRestored();
    // Closed by hand so that the second case cannot pass on the first one's message.
    alert->goPanel->SetActive(false);
  }
}

TEST_F(CaptureCanvasTest, ARefusedFolderAsksForThePermissionAndCapturesNothing) {
  gallery->permission = false;
  capture->TakeScreenShot();
  Frames(6);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(gallery->pictures.empty());
  EXPECT_EQ(Message(), "Permission?");
  Frames(30);  // the alert's pop-up ends
  alert->OnPressOKButton();
  EXPECT_EQ(gallery->settingsOpened, 1);
}

TEST_F(CaptureCanvasTest, LeavingThePanelDuringACapturePutsEverythingBack) {
  SetBackground(false);
  capture->TakeScreenShot();
  // Two frames are too few for a capture to finish, so the panel is left halfway through.
  Frames(2);
  ASSERT_TRUE(capture->Capturing());
  capture->GetGameObject()->SetActive(false);
  // No frame is stepped in between: switching the panel off has to restore everything by itself.
  ExpectRestored();
  EXPECT_TRUE(stageBG->ActiveSelf());
  Frames(6);
  // The abandoned capture must not go on and store a picture in the frames that follow.
  EXPECT_TRUE(gallery->pictures.empty());
}

}  // namespace
}  // namespace meow
