/*
 * Spins the fortune wheel on a real making screen and checks what reaches the player's
 * UserHave.xml. The fixture writes a prize pool of four items, restarts the store to read it and
 * adds the wheel view to the canvas; tests then show the view, tap through it and compare the file
 * before and after. Sectors, shown prizes and grants meet in ItemSeedInfo's static lists, so these
 * are set up before the view opens. The last two tests exercise the weight arithmetic alone,
 * without a screen.
 */
#include <gtest/gtest.h>

#include <set>

#include "MakingScreenWorld.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Localization.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/layout/Prefab.h"
#include "game/FortuneWheelView.h"
#include "game/ItemGetPopupUI.h"
#include "game/ItemSeedInfo.h"
#include "game/Random.h"
#include "game/SpinButton.h"
#include "game/WheelController.h"
#include "game/WheelWeights.h"
#include "support/TextFile.h"

namespace meow {
namespace {

using test::MakerWorld;

const std::vector<std::string> kPool = {"Glasses_2", "Glasses_3", "Glasses_5", "Glasses_6"};

class FortuneWheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string seeds = "<ItemSeedData><FORTUNE_WHEEL_SEED>";
    for (const std::string& sprite : kPool) {
      seeds += "<SEED seq_name=\"item_seq\" item_seq=\"" + MakerWorld::Code(sprite) + "\"/>";
    }
    // The world's constructor has already started a store on an empty ItemSeedData.xml. Replacing
    // the file has no effect on that store, hence the restart before ItemSeedInfo::Init.
    test::WriteText(world.Root() / "assets/xml/ItemSeedData.xml", seeds + "</FORTUNE_WHEEL_SEED></ItemSeedData>");
    world.Restart();
    // A fixed seed makes the draws the same on every run.
    Random::Seed(3);
    ItemSeedInfo::Init();
    world.OpenScreen();
    world.Frames(30);
    world.Game().wheelStartTime = -5;  // what the start-up does: the wheel is free
    GameObject* panel = Prefab::Instantiate("FortuneWheelView", world.Find("Canvas")->GetTransform());
    ASSERT_NE(panel, nullptr);
    view = panel->GetComponent<FortuneWheelView>();
    controller = view->wheelController.Get();
    // One weight for each item of the pool; a list of another length blocks the wheel.
    controller->sailerPercentage = {10, 10, 10, 10};
    // Short enough that the 80 frames the tests wait after a tap outlast the spin.
    controller->spinSeconds = 1;
  }
  void Show() {
    view->GetGameObject()->SetActive(true);
    world.Frames(30);  // the opening animation holds the input guard
  }
  void Spin() { world.Tap("Canvas/FortuneWheelView/Window/Spin"); }
  std::string UserHave() const { return test::ReadText(world.Root() / "data/XML/UserHave.xml"); }
  // Counts every occurrence of a code, not just whether it is there, so a prize granted twice
  // gives 2.
  int OwnedOfPool() const {
    int owned = 0;
    for (const std::string& sprite : kPool) {
      const std::string text = UserHave();
      const std::string code = "item_seq=\"" + MakerWorld::Code(sprite) + "\"";
      for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + 1)) ++owned;
    }
    return owned;
  }
  // The shown prizes were drawn before these grants, so they are drawn again to take the new
  // ownership into account.
  void OwnWholePool() {
    for (const std::string& sprite : kPool) world.Store().AddUserHaveItem("item_seq", MakerWorld::Code(sprite));
    ItemSeedInfo::SetRandomWheelSeed();
  }
  ItemGetPopupUI& Popup() const { return *view->itemGetPopup; }
  AlertView& Alert() const { return *view->alertView; }

  test::MakingScreenWorld world;
  FortuneWheelView* view = nullptr;
  WheelController* controller = nullptr;
};

TEST_F(FortuneWheelTest, ASpinGrantsOneShownPrizeThenTheCooldownHoldsForFiveSeconds) {
  Show();
  std::set<std::string> shown;
  for (int seed : ItemSeedInfo::nowSeeds) shown.insert(ItemSeedInfo::listFortuneWheel.at(static_cast<size_t>(seed)).itemSeq);
  // Spin until the draw lands on an item sector; misses grant nothing.
  for (int attempt = 0; attempt < 50; ++attempt) {
    const std::string before = UserHave();
    Spin();
    world.Frames(80);
    if (ItemSeedInfo::ItemSectorIndex(controller->rand) >= 0) break;
    EXPECT_EQ(UserHave(), before);
    world.Tap("Canvas/FortuneWheelView/ItemGetPopup/Window/Confirm");
    world.Frames(360);  // the cool-down
    // The prizes on show may change between spins, so the set collects those of every round.
    for (int seed : ItemSeedInfo::nowSeeds) shown.insert(ItemSeedInfo::listFortuneWheel.at(static_cast<size_t>(seed)).itemSeq);
  }
  // Tells a win from a loop that ran out of its 50 attempts.
  ASSERT_GE(ItemSeedInfo::ItemSectorIndex(controller->rand), 0);
  EXPECT_EQ(OwnedOfPool(), 1);
  EXPECT_TRUE(shown.count(view->seq)) << view->seq;
  EXPECT_TRUE(Popup().GetGameObject()->ActiveSelf());
  EXPECT_EQ(Popup().text->text, "Item acquired!");

  // Within the cool-down: the cool-down text and no spin.
  world.Tap("Canvas/FortuneWheelView/ItemGetPopup/Window/Confirm");
  world.Frames(30);
  // Still inside the cool-down: the tap must bring up the small alert instead of a spin. The 300
  // frames further down then carry the wheel past it.
  Spin();
  world.Frames(2);
  EXPECT_FALSE(controller->isSpin);
  EXPECT_EQ(view->sAlertView->thisText->text, Localization::Get(StringInfo::WheelADInfo));
  EXPECT_NE(view->coolDownText->text, Localization::Get(StringInfo::StartWheelButton));
  // After it: free again.
  world.Frames(300);
  EXPECT_EQ(view->coolDownText->text, Localization::Get(StringInfo::StartWheelButton));
  Spin();
  world.Frames(2);
  EXPECT_TRUE(controller->isSpin);
}

TEST_F(FortuneWheelTest, WithTheWholePoolOwnedEverySectorMissesTheSpinIsGreyAndNothingIsWritten) {
  OwnWholePool();
  const std::string before = UserHave();
  Show();
  for (const Ref<Image>& item : view->sectorItemObj) EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
  for (const Ref<GameObject>& miss : view->sectorFailureObj) EXPECT_TRUE(miss->ActiveSelf());
  EXPECT_TRUE(Alert().IsOpen());
  EXPECT_EQ(Alert().thisText->text, "You already own every prize, so the wheel cannot be spun.");
  EXPECT_FALSE(view->spinButton->canWheel);
  EXPECT_LT(view->spinButton->image->color.r, 0.9f);
  // The alert raised by opening the view is closed first, so that it is not what keeps the next
  // tap from spinning.
  Alert().OnDismissButtonClick();
  world.Frames(30);
  Spin();
  world.Frames(200);
  EXPECT_FALSE(controller->isSpin);
  EXPECT_FALSE(Popup().GetGameObject()->ActiveSelf());
  EXPECT_EQ(UserHave(), before);
}

// Calls the prize step directly for sector 0, which shows the first of nowSeeds. Ownership has to
// be checked again at the moment of granting, since the prize was still free when the wheel was
// filled.
TEST_F(FortuneWheelTest, APrizeOwnedSinceItWasShownIsNotGrantedTwice) {
  Show();
  // The type needs its namespace here because the fixture's UserHave() method hides it.
  const meow::UserHave& prize = ItemSeedInfo::listFortuneWheel.at(static_cast<size_t>(ItemSeedInfo::nowSeeds[0]));
  world.Store().AddUserHaveItem(prize.seqName, prize.itemSeq);  // won elsewhere meanwhile
  const std::string before = UserHave();
  view->GetSectorAndGetSelItem(0);
  EXPECT_EQ(UserHave(), before);
  EXPECT_EQ(Alert().thisText->text, "You already own every prize; there is nothing left to win.");
  EXPECT_FALSE(Popup().GetGameObject()->ActiveSelf());
}

TEST_F(FortuneWheelTest, TheMissPopupSpeaksThePlayersLanguage) {
  Show();
  struct Case {
    const char* language;
    const char* text;
  };
  for (const Case& c : {Case{"Korean", "아쉬워요! 꽝이에요."}, Case{"English", "So close! No prize this time."},
                        Case{"Japanese", "ざんねん！はずれです。"}}) {
    SCOPED_TRACE(c.language);
    Localization::SetLanguage(c.language);
    // Sector 3 is a miss. The language is switched before the call, as the popup text is chosen
    // when it opens.
    view->GetSectorAndGetSelItem(3);
    world.Frames(1);
    EXPECT_EQ(Popup().text->text, c.text);
    Popup().DismissItemGetPopup();
  }
  // The language is static state and would otherwise stay Japanese for later tests.
  Localization::SetLanguage("English");
}

TEST_F(FortuneWheelTest, ClosingMidSpinGrantsNothingAndLeavesTheWheelFree) {
  Show();
  const std::string before = UserHave();
  Spin();
  world.Frames(10);
  ASSERT_TRUE(controller->isSpin);
  world.Tap("Canvas/FortuneWheelView/Window/Close");
  // Longer than the rest of the spin, so a grant arriving late from the closed wheel would show up
  // in the file.
  world.Frames(100);
  EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(controller->isSpin);
  EXPECT_TRUE(world.Game().canSlider);
  EXPECT_EQ(UserHave(), before);
}

TEST_F(FortuneWheelTest, WeightsThatDoNotFitThePoolBlockTheWheel) {
  controller->sailerPercentage = {10, 10};  // a pool of four
  // Has to exist before Show, because the weights are checked and the error logged when the view
  // opens.
  LogCapture log;
  Show();
  EXPECT_TRUE(controller->weightsBroken);
  EXPECT_FALSE(view->spinButton->canWheel);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "2 item weights for a pool of 4"));
  Spin();
  world.Frames(5);
  EXPECT_FALSE(controller->isSpin);
}

// Check returns nothing when the weights are usable. They need eight sectors, one item weight per
// pool entry, no negative value and a total above zero; in the last case the items weigh nothing
// but the misses still add up to 40, so a draw is possible.
TEST(WheelWeightsTest, CheckFindsWeightsThatCannotDraw) {
  struct Case {
    const char* name;
    std::vector<int> sectors;
    std::vector<int> items;
    size_t pool;
    bool ok;
  };
  const Case cases[] = {
      {"good", {10, 10, 10, 10, 10, 10, 10, 10}, {5, 5, 5}, 3, true},
      {"seven sectors", {10, 10, 10, 10, 10, 10, 10}, {5, 5, 5}, 3, false},
      {"item weights short of the pool", {10, 10, 10, 10, 10, 10, 10, 10}, {5, 5}, 3, false},
      {"all zero", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 3, false},
      {"a negative weight", {10, -10, 10, 10, 10, 10, 10, 10}, {5, 5, 5}, 3, false},
      {"only misses weigh", {0, 10, 0, 10, 0, 10, 0, 10}, {0, 0, 0}, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(!WheelWeights::Check(c.sectors, c.items, c.pool).has_value(), c.ok);
  }
}

TEST(WheelWeightsTest, ZeroWeightSectorsAreNeverDrawnAndItemSectorsTakeTheirItemsWeight) {
  // The third list names the item shown in each even sector. Each takes its item's weight of 5 in
  // place of 10, and the odd sectors add 0, so the running total repeats: 5, 5, 10, 10 and so on.
  const std::vector<int> cumulative =
      WheelWeights::Cumulative({10, 0, 10, 0, 10, 0, 10, 0}, {5, 5, 5, 5}, {0, 1, 2, 3});
  EXPECT_EQ(cumulative, (std::vector<int>{5, 5, 10, 10, 15, 15, 20, 20}));
  std::map<int, int> drawn;
  // Goes through every possible draw. Sector picks the first total greater than r: 4 gives sector
  // 0, while 5 skips sector 1, whose total is also 5, and gives sector 2.
  for (int r = 0; r < cumulative.back(); ++r) ++drawn[WheelWeights::Sector(cumulative, r)];
  EXPECT_EQ(drawn, (std::map<int, int>{{0, 5}, {2, 5}, {4, 5}, {6, 5}}));
  // A sector showing no item keeps its scene weight.
  EXPECT_EQ(WheelWeights::Cumulative({10, 1, 10, 1, 10, 1, 10, 1}, {5}, {0, -1, -1, -1}),
            (std::vector<int>{5, 6, 16, 17, 27, 28, 38, 39}));
}

}  // namespace
}  // namespace meow
