/*
 * Drives the settings popup through taps, swipes and queued back keys, and checks labels, panels,
 * stored preferences and outgoing links. The fixture sets English, opens the making screen and
 * waits for the popup before each test, so paths given to its Tap are relative to the popup.
 * Frames are run between actions because opening animations and queued input need them to take
 * effect. Language, preferences, the quit request and the link opener are static state shared
 * beyond the fixture, so the order in which tests set, reload and reset them matters.
 */
#include <gtest/gtest.h>

#include "MakingScreenWorld.h"
#include "support/TextFile.h"

#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Localization.h"
#include "engine/base/Preferences.h"
#include "engine/base/Settings.h"
#include "engine/core/Input.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "game/CloudView.h"
#include "game/TutorialImgUI.h"
#include "game/TutorialView.h"
#include "ui/AlertView.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

using test::MakingScreenWorld;

constexpr const char* kSettings = "Canvas/SettingView";

// The settings popup of the making screen, opened by its button.
class SettingsScreenTest : public ::testing::Test {
 protected:
  // The language is set before the screen opens because several tests compare against English text
  // or expect English to be the selected entry.
  void SetUp() override {
    Localization::SetLanguage("English");
    world.OpenScreen();
    ASSERT_FALSE(HasFailure());
    world.Tap("Canvas/SafeArea/SettingButton");
    world.Frames(30);  // the popup's opening tween
    ASSERT_TRUE(Shown(kSettings));
  }
  // Returns a marker holding the path when the object or its text is missing, so a wrong path
  // shows up as a readable mismatch and not as a null access.
  std::string Label(const std::string& path) const {
    GameObject* object = world.Find(path);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no label at " + path + ">";
  }
  // Uses the hierarchy state, so an object that is itself active but sits under a hidden panel
  // counts as not shown.
  bool Shown(const std::string& path) const {
    GameObject* object = world.Find(path);
    return object && object->ActiveInHierarchy();
  }
  void Tap(const std::string& relative) {
    world.Tap(std::string(kSettings) + "/" + relative);
    world.Frames(1);
  }
  // The popup has an alert of its own, separate from the one under MoreGameView, which is looked
  // up by its own path.
  AlertView* SettingsAlert() const {
    return world.Find(std::string(kSettings) + "/AlertView/Window")->GetComponent<AlertView>();
  }
  std::string Lang() const { return Localization::Language(); }

  MakingScreenWorld world;
};

// Picks Japanese without saving, checks that labels already on screen change, then cancels and
// expects English back both on screen and in use.
TEST_F(SettingsScreenTest, ChoosingALanguageRelabelsTheOpenScreenAtOnceAndCancelGoesBack) {
  Tap("Window/Buttons/Language");
  ASSERT_TRUE(Shown("Canvas/SettingView/LocalizePanel"));
  Tap("LocalizePanel/Window/Caption");
  ASSERT_TRUE(Shown("Canvas/SettingView/LocalizePanel/Window/CaseView"));
  world.Frames(1);
  // Entry picked by the drop-down's button, as the player does.
  Tap("LocalizePanel/Window/CaseView/Content/Japanese");
  EXPECT_EQ(Lang(), "Japanese");
  EXPECT_FALSE(Shown("Canvas/SettingView/LocalizePanel/Window/CaseView"));
  struct Sample {
    std::string path, key;
  };
  // Samples come from both the popup window and the language panel in front of it, so relabelling
  // just one of them would fail.
  const Sample samples[] = {
      {"Canvas/SettingView/Window/Title", "UI.Settings"},
      {"Canvas/SettingView/Window/Buttons/Sound/Label", "Setting.Sound"},
      {"Canvas/SettingView/LocalizePanel/Window/SaveButton/Label", "UI.Save"},
      {"Canvas/SettingView/LocalizePanel/Window/Title", "Setting.Language"},
  };
  for (const Sample& s : samples) EXPECT_EQ(Label(s.path), Localization::Get(s.key)) << s.path;
  // Compared with literal text as well, since the loop above would also pass if both sides gave
  // the same wrong string.
  EXPECT_EQ(Label("Canvas/SettingView/Window/Title"), "設定");
  EXPECT_EQ(Label("Canvas/SettingView/LocalizePanel/Window/Caption/Label"), "日本語");

  Tap("LocalizePanel/Window/CancelButton");
  EXPECT_EQ(Lang(), "English");
  EXPECT_FALSE(Shown("Canvas/SettingView/LocalizePanel"));
  EXPECT_EQ(Label("Canvas/SettingView/Window/Title"), "Settings");
  EXPECT_EQ(Label("Canvas/SettingView/Window/Buttons/Sound/Label"), "Sound");
  // The choice must not reach the preferences before Save, even though it was already applied to
  // the screen.
  EXPECT_NE(Preferences::GetString("SettingLanguage"), "Japanese");
  // A panel shown later shows the language in use.
  Tap("Window/Buttons/Sound");
  // The audio panel was not opened while Japanese was active, so this catches a label left behind
  // by the cancelled choice.
  EXPECT_EQ(Label("Canvas/SettingView/AudioPanel/Window/Music/Name"), "Music");
}

// Saves two languages in turn and compares the whole user file with its first content, so a change
// to any byte of it is noticed.
TEST_F(SettingsScreenTest, SavingALanguageStoresItAndLeavesTheDayBookkeepingAlone) {
  const std::string userFile = test::ReadText(world.Root() / "data/XML/User.xml");
  ASSERT_FALSE(userFile.empty());
  for (const char* code : {"Korean", "Japanese"}) {
    SCOPED_TRACE(code);
    Tap("Window/Buttons/Language");
    Tap("LocalizePanel/Window/Caption");
    world.Frames(1);
    Tap(std::string("LocalizePanel/Window/CaseView/Content/") + code);
    Tap("LocalizePanel/Window/SaveButton");
    EXPECT_EQ(Lang(), code);
    EXPECT_FALSE(Shown("Canvas/SettingView/LocalizePanel"));
    // Preferences are loaded again so that the check looks at what was stored and not just at the
    // value set in memory.
    Preferences::Load();
    EXPECT_EQ(Preferences::GetString("SettingLanguage"), code);
    EXPECT_EQ(test::ReadText(world.Root() / "data/XML/User.xml"), userFile)
        << "a language change rewrote the dates or the day count";
  }
  // Japanese was the last language saved in the loop, so the popup title must still be in
  // Japanese.
  EXPECT_EQ(Label("Canvas/SettingView/Window/Title"), "設定");
}

TEST_F(SettingsScreenTest, TheSelectedLanguageEntryIsWhiteOnTheSelectionPicture) {
  Tap("Window/Buttons/Language");
  Tap("LocalizePanel/Window/Caption");
  world.Frames(1);
  // English is the selected entry because SetUp chose it. It must have red at 1 and a background
  // sprite, while the other two must have red at 0 and no sprite.
  for (const char* code : {"Korean", "English", "Japanese"}) {
    const std::string entry = std::string("Canvas/SettingView/LocalizePanel/Window/CaseView/Content/") + code;
    const Text* text = world.Find(entry + "/Label")->GetComponent<Text>();
    const Image* background = world.Find(entry)->GetComponent<Image>();
    const bool selected = std::string(code) == "English";
    EXPECT_EQ(text->color.r, selected ? 1.0f : 0.0f) << code;
    EXPECT_EQ(background->sprite != nullptr, selected) << code;
  }
}

// Feeds press and release pairs straight to a page and checks the resulting index, then tries the
// buttons at both ends and the way back to the settings window.
TEST_F(SettingsScreenTest, TutorialPagesTurnBySwipesThatAreMostlySideways) {
  Tap("Window/Buttons/Tutorial");
  auto* view = world.Find("Canvas/SettingView/TutorialPanel")->GetComponent<TutorialView>();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(Shown("Canvas/SettingView/Window")) << "the settings objects hide behind the tutorial";
  // The swipe table starts from or lands on pages 0 to 2, so fewer than three pages would make its
  // rows meaningless.
  ASSERT_GE(view->tutorialImgUI.size(), 3u);
  struct Swipe {
    float dx, dy;
    int from, to;
  };
  const int last = static_cast<int>(view->tutorialImgUI.size()) - 1;
  // Rows sit on both sides of the limits. A dx of -101 turns the page and -100 does not; with dx
  // -300, a dy of 499 still turns and 500 does not. Leftward swipes go forward and rightward ones
  // go back, and the first page stays put on a swipe to the right.
  const Swipe swipes[] = {
      {-101, 0, 0, 1},   {-300, 499, 1, 2}, {120, -20, 2, 1},  {-100, 0, 1, 1},   {-300, 500, 1, 1},
      {40, 0, 1, 1},     {300, 0, 1, 0},    {300, 0, 0, 0},    {-150, -30, 0, 1},
  };
  for (const Swipe& s : swipes) {
    // The index is set directly, so each row stands alone and does not depend on where the
    // previous swipe ended.
    view->index = s.from;
    TutorialImgUI* page = view->tutorialImgUI[static_cast<size_t>(s.from)].Get();
    PointerEvent press;
    press.position = {500, 900};
    PointerEvent release;
    // The offset is added to the press position, so dx -101 means a release at x 399 after a press
    // at x 500.
    release.position = {500 + s.dx, 900 + s.dy};
    page->OnPress(press);
    page->OnRelease(release);
    EXPECT_EQ(view->index, s.to) << "dx " << s.dx << " dy " << s.dy << " from page " << s.from;
  }
  view->index = last;
  view->OnNextButtonClick();
  EXPECT_EQ(view->index, last) << "Next on the last page";
  view->index = 0;
  view->OnPrevButtonClick();
  EXPECT_EQ(view->index, 0) << "Previous on the first page";
  // Moves from page 0 to page 1, which is why the loop below expects page 1 to be the single
  // active one.
  view->OnNextButtonClick();
  for (int i = 0; i <= last; ++i) {
    EXPECT_EQ(view->tutorialImgUI[static_cast<size_t>(i)]->tutorialObj->ActiveSelf(), i == 1) << "page " << i;
  }
  Tap("TutorialPanel/Window/CloseButton");
  EXPECT_TRUE(Shown("Canvas/SettingView/Window"));
  EXPECT_FALSE(Shown("Canvas/SettingView/TutorialPanel"));
}

TEST_F(SettingsScreenTest, TutorialFontSizesFollowTheLanguage) {
  struct Case {
    const char* language;
    float title, text, addText;
  };
  for (const Case& c : {Case{"Japanese", 54, 36, 28}, Case{"Korean", 60, 48, 32}, Case{"English", 60, 48, 32}}) {
    // The language changes while the tutorial is closed, so the sizes checked are those in place
    // once it has been opened again.
    Localization::SetLanguage(c.language);
    Tap("Window/Buttons/Tutorial");
    auto* view = world.Find("Canvas/SettingView/TutorialPanel")->GetComponent<TutorialView>();
    TutorialImgUI* page = view->tutorialImgUI.front().Get();
    EXPECT_EQ(page->thisTitle->fontSize, c.title) << c.language;
    ASSERT_FALSE(page->thisText.empty());
    ASSERT_FALSE(page->thisAddText.empty());
    EXPECT_EQ(page->thisText.front()->fontSize, c.text) << c.language;
    EXPECT_EQ(page->thisAddText.front()->fontSize, c.addText) << c.language;
    // The settings window is hidden while the tutorial is up, so it has to be dismissed before the
    // next round can tap the Tutorial button.
    view->Dismiss();
  }
}

// Repeats the same coupon three times, because a handler added on each OK would leave a single
// round looking right.
TEST_F(SettingsScreenTest, TheCouponSaysTheCodeIsNotValidAndItsButtonOnlyClosesTheAnswer) {
  Button* check = world.Find("Canvas/SettingView/CheckPanel/Window/CheckButton")->GetComponent<Button>();
  size_t listenersAfterFirst = 0;
  for (int round = 0; round < 3; ++round) {
    Tap("Window/Buttons/Coupon");
    AlertView* alert = SettingsAlert();
    ASSERT_TRUE(alert->IsOpen());
    alert->inputField->SetText("FREE-CATS");
    world.Frames(30);
    alert->OnPressOKButton();
    world.Frames(30);
    ASSERT_TRUE(Shown("Canvas/SettingView/CheckPanel"));
    EXPECT_EQ(Label("Canvas/SettingView/CheckPanel/Window/Message"), "That coupon code is not valid.");
    check->Press();
    EXPECT_FALSE(Shown("Canvas/SettingView/CheckPanel"));
    // The count after the first round is the baseline, so a listener that the first OK registers
    // is allowed and growth in later rounds is not.
    if (round == 0) listenersAfterFirst = check->onClick.ListenerCount();
  }
  EXPECT_EQ(check->onClick.ListenerCount(), listenersAfterFirst) << "every OK added another listener";
}

TEST_F(SettingsScreenTest, RestoreAndPurchaseRecordAreHiddenAndTheCloudButtonsOpenTheCloudPanel) {
  EXPECT_FALSE(Shown("Canvas/SettingView/Window/Buttons/RestorePurchase"));
  EXPECT_FALSE(Shown("Canvas/SettingView/Window/Buttons/PurchaseRecord"));
  struct Case {
    const char* button;
    ViewState state;
  };
  for (const Case& c : {Case{"Window/Buttons/SaveCloud", ViewState::CloudSave},
                        Case{"Window/Buttons/LoadCloud", ViewState::CloudLoad}}) {
    Tap(c.button);
    auto* cloud = GameObject::FindObjectOfType<CloudView>();
    ASSERT_NE(cloud, nullptr) << c.button;
    EXPECT_TRUE(cloud->goCloudPanel->ActiveInHierarchy()) << c.button;
    EXPECT_EQ(cloud->viewState, c.state) << c.button;
    // Hidden directly so that the second case proves its own button opened the panel, not that it
    // was still open from the first.
    cloud->goCloudPanel->SetActive(false);
  }
}

// Cancel comes first because a quit request made by it would otherwise be hidden by the one that
// OK makes.
TEST_F(SettingsScreenTest, QuitAsksFirstAndOnlyYesEndsTheGame) {
  Tap("Window/Buttons/Exit");
  AlertView* alert = SettingsAlert();
  ASSERT_TRUE(alert->IsOpen());
  EXPECT_EQ(alert->thisText->text, Localization::Get("Texts.Exit"));
  world.Frames(30);
  alert->OnPressCancelButton();
  EXPECT_FALSE(Application::QuitRequested());
  Tap("Window/Buttons/Exit");
  world.Frames(30);
  alert->OnPressOKButton();
  EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(SettingsScreenTest, TermsAndMoreGamesOpenTheirPagesOrShowTheAddressWhenNoBrowserStarts) {
  // The address must be written before Settings::Load, which has to run again for the new value to
  // be picked up.
  test::WriteText(world.Root() / "data" / Settings::FileName(),
                  "<Settings><Setting key=\"links.terms\" value=\"https://meowdrobe.example/terms\"/></Settings>");
  Settings::Load();
  std::vector<std::string> opened;
  bool browserStarts = true;
  // The opener captures locals by reference, so changing browserStarts later changes its answer,
  // and it must be removed before this test returns.
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return browserStarts;
  });
  struct Case {
    bool browser;
    bool alertShown;
  };
  // With a working browser no alert may appear. Without one, the same address must appear in the
  // alert text.
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    browserStarts = c.browser;
    opened.clear();
    Tap("Window/Buttons/Terms");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://meowdrobe.example/terms");
    AlertView* alert = SettingsAlert();
    EXPECT_EQ(alert->IsOpen(), c.alertShown);
    if (c.alertShown) {
      EXPECT_NE(alert->thisText->text.find("https://meowdrobe.example/terms"), std::string::npos);
      world.Frames(30);
      alert->OnCheckButtonClick();
      world.Frames(30);
    }
  }

  // Closing the popup comes first because the More Games button belongs to the screen behind it.
  Tap("Window/CloseButton");
  ASSERT_FALSE(Shown(kSettings));
  world.Tap("Canvas/SafeArea/MoreGameButton");
  world.Frames(30);
  ASSERT_TRUE(Shown("Canvas/MoreGameView"));
  ASSERT_TRUE(Shown("Canvas/MoreGameView/Window/Content/Game1"));
  browserStarts = false;
  opened.clear();
  world.Tap("Canvas/MoreGameView/Window/Content/Game1");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://meowdrobe.example/store/meowdrobe-puzzle");
  AlertView* moreGamesAlert = world.Find("Canvas/MoreGameView/AlertView/Window")->GetComponent<AlertView>();
  EXPECT_TRUE(moreGamesAlert->IsOpen());
  // The back key closes the alert first, then the panel.
  world.Frames(30);
  // One back key must close just the alert, so the panel is checked as still shown before a second
  // key is queued.
  Input::QueueBack();
  world.Frames(2);
  EXPECT_FALSE(moreGamesAlert->IsOpen());
  EXPECT_TRUE(Shown("Canvas/MoreGameView"));
  world.Frames(30);
  Input::QueueBack();
  world.Frames(2);
  EXPECT_FALSE(Shown("Canvas/MoreGameView"));
  Application::SetUrlOpener(nullptr);
}

TEST_F(SettingsScreenTest, BackKeyClosesThePopup) {
  world.Frames(30);
  // Makes sure no tween is still running, so that a back key with no effect cannot be blamed on an
  // unfinished animation.
  ASSERT_FALSE(TweenUtil::isTweening);
  Input::QueueBack();
  world.Frames(2);
  EXPECT_FALSE(Shown(kSettings));
}

}  // namespace
}  // namespace meow
