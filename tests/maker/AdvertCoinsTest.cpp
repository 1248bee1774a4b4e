/*
 * Checks the coin reward of the advert button: when the coins reach the save, what the popup and
 * the alert say, and what happens without an advert, after an early close or when the save cannot
 * be written. The fixture opens the making screen, adds a reward popup and an advert button to its
 * canvas and connects them. The tests play adverts through the scripted provider and compare the
 * screen with the coins read from the save file.
 */
#include <gtest/gtest.h>

#include "MakingScreenWorld.h"
#include "data/StringInfo.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Localization.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Input.h"
#include "engine/layout/Prefab.h"
#include "game/ADButtonUI.h"
#include "game/ItemGetPopupUI.h"
#include "services/ScriptedAdUnit.h"
#include "support/TextFile.h"

namespace meow {
namespace {

class AdvertCoinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.OpenScreen();
    world.Frames(30);
    GameObject* canvas = world.Find("Canvas");
    GameObject* popup = Prefab::Instantiate("ItemGetPopup", canvas->GetTransform());
    ASSERT_NE(popup, nullptr);
    world.Canvas().itemGetPopupUI = popup;  // the back key closes it like the screen's own popup
    button = GameObject::Create("ADButton", canvas->GetTransform())->AddComponent<ADButtonUI>();
    // The button is created in code, so its references have to be filled in by hand.
    button->itemGetPopupUI = popup->GetComponent<ItemGetPopupUI>();
    button->sAlertView = world.Canvas().sAlertView;
  }
  int CoinsOnDisk() const {
    const std::string text = test::ReadText(world.Root() / "data/XML/User.xml");
    const size_t at = text.find("have=\"");
    // Skips the six characters of have=" and lets stoi stop at the closing quote, so have="200"
    // gives 200. The attribute must be present.
    return std::stoi(text.substr(at + 6));
  }
  bool PopupShown() const { return button->itemGetPopupUI->GetGameObject()->ActiveSelf(); }

  test::MakingScreenWorld world;
  ADButtonUI* button = nullptr;
};

TEST_F(AdvertCoinsTest, TheCoinsArePaidWithTheAdvertSoClosingThePopupWithBackKeepsThem) {
  world.LoadAdvert();
  button->OnADButtonClick();
  world.WatchAdvertToTheEnd();
  // The coins are on disk while the popup is still open, so the way it is closed cannot matter.
  EXPECT_EQ(CoinsOnDisk(), 200);
  EXPECT_EQ(world.Canvas().coinText->text, "200");
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(button->itemGetPopupUI->text->text, "200 Gold acquired!");
  world.Frames(30);
  Input::QueueBack();
  world.Frames(2);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(CoinsOnDisk(), 200);
  // Confirming a second reward adds nothing more than the advert paid.
  world.LoadAdvert();
  button->OnADButtonClick();
  world.WatchAdvertToTheEnd();
  world.Frames(30);
  world.Tap("Canvas/ItemGetPopup/Window/Confirm");
  world.Frames(2);
  EXPECT_FALSE(PopupShown());
  // Two adverts at 200 each; a confirm button that paid as well would make it 600.
  EXPECT_EQ(CoinsOnDisk(), 400);
}

TEST_F(AdvertCoinsTest, NoAdvertReadyTellsThePlayerAndAnAdvertClosedEarlyPaysNothing) {
  button->OnADButtonClick();
  world.Frames(1);
  EXPECT_EQ(world.Canvas().sAlertView->thisText->text, Localization::Get(StringInfo::ADLoadAd));
  world.LoadAdvert();
  button->OnADButtonClick();
  ScriptedAdUnit* unit = world.provider->Newest(AdFormat::Rewarded);
  // Opened and closed with no reward in between, as when the player leaves early.
  unit->Open();
  unit->Close();
  world.Frames(3);
  EXPECT_EQ(CoinsOnDisk(), 0);
  EXPECT_FALSE(PopupShown());
}

TEST_F(AdvertCoinsTest, CoinsThatCannotBeSavedAreToldInsteadOfAnnounced) {
  world.LoadAdvert();
  button->OnADButtonClick();
  LogCapture log;
  // Makes the write step of atomic saves fail while the reward is paid. The injector is static, so
  // it is taken out again before the checks and cannot reach later tests.
  AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::Write; });
  world.WatchAdvertToTheEnd();
  AtomicFile::SetFaultInjector(nullptr);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(world.Canvas().sAlertView->thisText->text, Localization::Get(StringInfo::SaveFailed));
  EXPECT_EQ(CoinsOnDisk(), 0);
}

}  // namespace
}  // namespace meow
