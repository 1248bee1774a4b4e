/*
 * Plays the making screen as a player would, pressing buttons by their scene path, and compares
 * the outcome in the data file, the store, the character on screen and the grid. A test makes its
 * own world, opens the screen, opens a tab and then taps a part, because the grid holds just the
 * parts of the open tab. Questions are answered through the alert helpers, and an advert must be
 * loaded before Yes and watched to its end after it. Expected lists are built from sprite names
 * turned into item codes, in the order the grid or the record should hold them. Language, screen
 * size, the tween flag and the write fault are shared by the whole process, so a test that changes
 * one puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <pugixml.hpp>

#include "MakingScreenWorld.h"
#include "data/LayerTable.h"
#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Localization.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "game/InGameManager.h"
#include "maker/ChildSpriteToggleUI.h"
#include "maker/OrderTypeButtonUI.h"
#include "ui/AlertView.h"
#include "ui/SAlertViewUI.h"
#include "ui/TweenUtil.h"

namespace meow::test {
namespace {

using Names = std::vector<std::string>;

// Keeps the order of the arguments, since grids and records are compared as ordered lists.
Names Codes(std::initializer_list<const char*> sprites) {
  Names codes;
  for (const char* sprite : sprites) codes.push_back(MakerWorld::Code(sprite));
  return codes;
}

// The clear button is the first child of the grid and is counted by GridNames like a part button.
Names WithClear(const Names& codes) {
  Names names{"ClearButton"};
  names.insert(names.end(), codes.begin(), codes.end());
  return names;
}

// Head, upper body, lower body, tail, foot: the order in which a newly opened screen writes them
// to the record. The codes come from the layer table, so the tests follow it when a default
// changes.
Names DefaultCodes() {
  const LayerTable& t = LayerTable::Current();
  return {t.headInitSeq, t.upperInitSeq, t.lowerInitSeq, t.tailInitSeq, t.footInitSeq};
}

// Wear records of stage group 0 in the scene data file: number -> (name, codes).
struct Wear {
  std::string name;
  Names codes;
  // Lets whole wears, and whole maps of them, be compared in one expectation.
  bool operator==(const Wear&) const = default;
};
// Parses the file anew on each call instead of asking the store, so it shows what a restart would
// find. One entry is there before any character is saved, so the map's size is one more than the
// number of saved characters. A file that does not load gives an empty map.
std::map<int, Wear> WearsOnDisk(const MakerWorld& world) {
  pugi::xml_document doc;
  doc.load_file((world.Root() / "data/XML/PomletData.xml").c_str());
  std::map<int, Wear> wears;
  for (auto node : doc.select_nodes("/*/MAIN/ITEM_GROUP[@group_seq=0]/WEAR")) {
    Wear wear{node.node().attribute("wear_name").value(), {}};
    for (pugi::xml_node part : node.node().children("PART"))
      wear.codes.emplace_back(part.attribute("item_seq").value());
    wears[node.node().attribute("wear_seq").as_int()] = wear;
  }
  return wears;
}

// A badge the button does not have counts as hidden. ActiveSelf looks at the object's own flag, so
// a hidden parent does not matter here.
bool Shown(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }

// Holds no world of its own, because the tests need different extra parts, paid tabs and rewards,
// and some need a new world for each case.
class MakingScreenTest : public ::testing::Test {
 protected:
  void Open(MakingScreenWorld& w) {
    w.OpenScreen();
    ASSERT_FALSE(HasFailure());
  }
};

TEST_F(MakingScreenTest, OpensOnTheLowerBodyTabWithTheFiveDefaultsHeadFirst) {
  MakingScreenWorld world;
  // A mouth put in before the opening. Neither the record nor the character may still have it
  // afterwards, which shows that a normal opening starts again from the defaults.
  world.Store().CreateOnePartMain_Negative(MakerWorld::Code("Mouth_1"));
  Open(world);
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultCodes());
  EXPECT_EQ(world.Canvas().nowPartOrder, OrderType::CatLower);
  EXPECT_EQ(world.GridNames(), WithClear(Codes({"CatLower_100"})));
  for (KindType kind : {KindType::CatHead, KindType::CatUpper, KindType::CatLower, KindType::CatTail, KindType::Foot}) {
    EXPECT_TRUE(world.Character().CheckIsOn(kind));
  }
  EXPECT_FALSE(world.Character().CheckIsOn(KindType::Mouth));
}

TEST_F(MakingScreenTest, TheOpenTabIsScrolledIntoTheStripAtStart) {
  MakingScreenWorld world;
  Open(world);
  const std::string strip = "Canvas/BottomPanel/Tabs/Viewport";
  const Rect view = dynamic_cast<RectTransform*>(world.Find(strip)->GetTransform())->WorldRect();
  const Rect tab = dynamic_cast<RectTransform*>(world.Find(strip + "/Content/CatLower")->GetTransform())->WorldRect();
  // Both edges are checked, as a tab that is cut off at one side would still overlap the view.
  EXPECT_GE(tab.x, view.x);
  EXPECT_LE(tab.x + tab.width, view.x + view.width);
  // Centred unless the strip's end stops it.
  const Rect content = dynamic_cast<RectTransform*>(world.Find(strip + "/Content")->GetTransform())->WorldRect();
  const bool centred = std::abs(tab.Center().x - view.Center().x) < 1;
  // A tab close to the right end cannot reach the middle without pulling the content past its
  // edge. The right edges of content and view then meet instead, give or take one unit for
  // rounding.
  const bool atEnd = std::abs((content.x + content.width) - (view.x + view.width)) < 1;
  EXPECT_TRUE(centred || atEnd) << "tab centre " << tab.Center().x << ", view centre " << view.Center().x;
}

TEST_F(MakingScreenTest, GridListsOwnedAndFreePartsFirstThenLockedByGroupWithTheirBadges) {
  MakingScreenWorld world;
  Open(world);
  world.OpenTab("Glasses");
  // Glasses_1 ad3, _2 store, _3 wheel, _4 free, _5 advert, _6 collection, _7 free.
  EXPECT_EQ(
      world.GridNames(),
      WithClear(Codes({"Glasses_4", "Glasses_7", "Glasses_1", "Glasses_5", "Glasses_2", "Glasses_3", "Glasses_6"})));

  // One row for each kind of lock, with Glasses_4 as the free part that shows no badge. The last
  // flag stands for two things at once, the dimming and isLock, which must agree.
  struct Look {
    const char* sprite;
    bool ad, store, sp, wheel, deem;
  };
  for (const Look& look :
       {Look{"Glasses_4", false, false, false, false, false}, Look{"Glasses_1", true, false, false, false, true},
        Look{"Glasses_5", true, false, false, false, true}, Look{"Glasses_2", false, true, false, false, true},
        Look{"Glasses_3", false, false, false, true, true}, Look{"Glasses_6", false, false, true, false, true}}) {
    SCOPED_TRACE(look.sprite);
    // Glasses_6 is listed with its own badge here because this world names no collection reward.
    // When it is the reward, it is left out of the grid until owned.
    ItemTypeButtonUI* button = world.GridButton(look.sprite);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Shown(button->adItemLockObj), look.ad);
    EXPECT_EQ(Shown(button->storeItemLockObj), look.store);
    EXPECT_EQ(Shown(button->spItemLockObj), look.sp);
    EXPECT_EQ(Shown(button->wheelItemLockObj), look.wheel);
    EXPECT_EQ(Shown(button->deemObject), look.deem);
    EXPECT_EQ(button->isLock, look.deem);
  }
  // The store badge changes its picture with ownership: this sprite while locked, btn_secret_p
  // once the part is owned.
  EXPECT_EQ(world.GridButton("Glasses_2")->storeItemLockImage->sprite->Name(), "btn_secret_n");
}

TEST_F(MakingScreenTest, OwnedPartsMoveToTheirOwnedGroupAndAnOwnedStorePartKeepsItsBadge) {
  MakingScreenWorld world;
  Open(world);
  // Ownership is given before the tab is opened, so the first grid built for this tab already
  // sorts by it.
  for (const char* sprite : {"Glasses_2", "Glasses_3", "Glasses_5"}) {
    world.Store().AddUserHaveItem("item_seq", MakerWorld::Code(sprite));
  }
  // The owned wheel part joins the free ones in catalog order (3, 4, 7), the owned advert part and
  // the owned store part follow (5, 2), and the parts still locked come last (1, 6).
  world.OpenTab("Glasses");
  EXPECT_EQ(
      world.GridNames(),
      WithClear(Codes({"Glasses_3", "Glasses_4", "Glasses_7", "Glasses_5", "Glasses_2", "Glasses_1", "Glasses_6"})));
  ItemTypeButtonUI* store = world.GridButton("Glasses_2");
  // An owned store part keeps its badge but loses the dimming and the lock, so the badge alone
  // does not mean that a part is locked.
  EXPECT_TRUE(Shown(store->storeItemLockObj));
  EXPECT_EQ(store->storeItemLockImage->sprite->Name(), "btn_secret_p");
  EXPECT_FALSE(Shown(store->deemObject));
  EXPECT_FALSE(store->isLock);
}

TEST_F(MakingScreenTest, ALockedThreeAdvertPartShowsItsAdvertBadgeAndItsTapAsksForAnAdvert) {
  MakingScreenWorld world;
  Open(world);
  world.OpenTab("Glasses");
  ItemTypeButtonUI* button = world.GridButton("Glasses_1");
  EXPECT_TRUE(Shown(button->adItemLockObj));
  EXPECT_TRUE(Shown(button->deemObject));
  EXPECT_TRUE(button->adPiecesText->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(button->adPiecesText->text, "0/3");
  // The tap may only ask. The record is compared afterwards to show that the part was not put on
  // as well.
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("Glasses_1"));
  EXPECT_TRUE(world.AlertOpen());
  // An English player reads the translation of the fixed Korean question.
  EXPECT_EQ(world.AlertText(), "You get this item after watching 3 ads in total. Watch an ad now?");
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultCodes());
  world.AlertNo();
  // Gives the alert time to close, so that the next tap opens a new question and the text read is
  // not the old one.
  world.Frames(3);
  EXPECT_FALSE(world.AlertOpen());
  // The Korean text is the lookup key itself, so in Korean the question must equal the constant.
  // The text is taken at the tap, which is why the button is tapped again after the switch.
  Localization::SetLanguage("Korean");
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("Glasses_1"));
  EXPECT_EQ(world.AlertText(), std::string(StringInfo::AD3_GET_ITEM));
  Localization::SetLanguage("English");
  // Neither opening the question nor declining it counts as a watched advert.
  EXPECT_EQ(world.Store().CheckAdCount("item_seq", MakerWorld::Code("Glasses_1")), 0);
}

TEST_F(MakingScreenTest, ThreeAdvertsUnlockTheThreeAdvertPartAndThePiecesSurviveARestart) {
  MakingScreenWorld world;
  Open(world);
  world.OpenTab("Glasses");
  const std::string code = MakerWorld::Code("Glasses_1");
  const std::string path = "Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + code;
  // Rounds one and two leave the part locked with "1/3" and "2/3" on the badge. Round three brings
  // the count to 3, which unlocks the part and hides the badge and its text.
  for (int advert = 1; advert <= 3; ++advert) {
    SCOPED_TRACE(advert);
    // Without a loaded advert, Yes would lead to the loading toast and the count would stay where
    // it was.
    world.LoadAdvert();
    world.Tap(path);
    ASSERT_TRUE(world.AlertOpen());
    world.AlertYes();
    world.WatchAdvertToTheEnd();
    EXPECT_EQ(world.Store().CheckAdCount("item_seq", code), advert);
    // Fetched again in each round, because an advert can cause the grid to be rebuilt and a
    // pointer from the round before may then be stale.
    ItemTypeButtonUI* button = world.GridButton("Glasses_1");
    EXPECT_EQ(button->isLock, advert < 3);
    // The badge counts the pieces watched until the part is the player's.
    EXPECT_EQ(Shown(button->adItemLockObj), advert < 3);
    EXPECT_EQ(button->adPiecesText->GetGameObject()->ActiveInHierarchy(), advert < 3);
    if (advert < 3) {
      EXPECT_EQ(button->adPiecesText->text, std::to_string(advert) + "/3");
    }
  }
  // The same order as before the unlock: Glasses_1 was first among the locked adverts and is now
  // in the owned advert group, just ahead of the locked Glasses_5. The order alone would not show
  // the unlock, so ownership is checked too.
  EXPECT_EQ(
      world.GridNames(),
      WithClear(Codes({"Glasses_4", "Glasses_7", "Glasses_1", "Glasses_5", "Glasses_2", "Glasses_3", "Glasses_6"})));
  EXPECT_TRUE(world.Store().CheckIsHave("item_seq", code));
  // The count belongs to one part. Three adverts for Glasses_1 must not open the other advert
  // part.
  EXPECT_FALSE(world.Store().CheckIsHave("item_seq", MakerWorld::Code("Glasses_5")));

  world.Tap(path);
  EXPECT_TRUE(world.Character().CheckIsOn(KindType::Glasses));

  // The store is started again from the files, so the count and the ownership can only come from
  // what was written to disk.
  world.Restart();
  EXPECT_EQ(world.Store().CheckAdCount("item_seq", code), 3);
  EXPECT_TRUE(world.Store().CheckIsHave("item_seq", code));
}

// A part locked by a collection or the wheel says where it comes from; none
// of them is dressed or granted by the tap.
TEST_F(MakingScreenTest, APartLockedElsewhereSaysWhereItComesFrom) {
  struct Case {
    const char* sprite;
    std::string_view key;
  };
  const Case cases[] = {{"Glasses_6", StringInfo::MakFromCollection}, {"Glasses_3", StringInfo::MakFromWheel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    // A new world for each case, so that the toast of the first case cannot satisfy the check of
    // the second.
    MakingScreenWorld world;
    Open(world);
    world.OpenTab("Glasses");
    world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code(c.sprite));
    world.Frames(2);
    EXPECT_TRUE(world.Find("Canvas/Toast")->ActiveSelf());
    EXPECT_EQ(world.Canvas().sAlertView->thisText->text, Localization::Get(c.key));
    // If the sheet lacked the key and the lookup gave back the key itself, the comparison above
    // would still pass. This makes sure there is a real translation.
    EXPECT_NE(Localization::Get(c.key), std::string(c.key));
    EXPECT_FALSE(world.Character().CheckIsOn(KindType::Glasses));
    EXPECT_FALSE(world.Store().CheckIsHave("item_seq", MakerWorld::Code(c.sprite)));
  }
}

TEST_F(MakingScreenTest, WithNoAdvertReadyTheToastSaysItIsLoadingAndNothingIsGranted) {
  MakingScreenWorld world;
  Open(world);
  world.OpenTab("Glasses");
  // No advert has been loaded. The question still comes up, and the missing advert is noticed only
  // after Yes.
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("Glasses_5"));
  world.AlertYes();
  world.Frames(2);
  EXPECT_TRUE(world.Find("Canvas/Toast")->ActiveSelf());
  EXPECT_EQ(world.Canvas().sAlertView->thisText->text, Localization::Get(StringInfo::ADLoadAd));
  EXPECT_FALSE(world.Store().CheckIsHave("item_seq", MakerWorld::Code("Glasses_5")));
}

TEST_F(MakingScreenTest, APartTapWhileAPopupAnimatesIsDropped) {
  MakingScreenWorld world;
  Open(world);
  world.OpenTab("Mouth");
  // Set by hand in place of a running pop-up animation. The tap must be dropped and not kept for
  // later, so the record still holds the defaults after the flag is cleared.
  TweenUtil::isTweening = true;
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("Mouth_1"));
  TweenUtil::isTweening = false;
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultCodes());
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("Mouth_1"));
  // A part newly put on is appended, so it is the last code in the record.
  EXPECT_EQ(world.MakingRecordOnDisk().back(), MakerWorld::Code("Mouth_1"));
}

TEST_F(MakingScreenTest, OneAdvertUnlocksAnAdvertPartAndTheOpenTabIsRebuilt) {
  MakingScreenWorld world;
  Open(world);
  world.OpenTab("Glasses");
  world.LoadAdvert();
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("Glasses_5"));
  EXPECT_EQ(world.AlertText(), "Watch an ad to get this item?");
  world.AlertYes();
  world.WatchAdvertToTheEnd();
  // The tab is not opened again after the advert. Glasses_5 moving ahead of Glasses_1 therefore
  // shows that the grid was rebuilt by the reward itself.
  EXPECT_TRUE(world.Store().CheckIsHave("item_seq", MakerWorld::Code("Glasses_5")));
  EXPECT_EQ(
      world.GridNames(),
      WithClear(Codes({"Glasses_4", "Glasses_7", "Glasses_5", "Glasses_1", "Glasses_2", "Glasses_3", "Glasses_6"})));
  EXPECT_FALSE(Shown(world.GridButton("Glasses_5")->adItemLockObj));
}

TEST_F(MakingScreenTest, ACollectionRewardPartIsHiddenUntilOwnedThenListedFirst) {
  // Naming Glasses_6 as the reward changes how it is treated: instead of being listed with a
  // collection badge, it is missing from the grid.
  MakingScreenWorld world({}, {}, "Glasses_6");
  Open(world);
  world.OpenTab("Glasses");
  EXPECT_EQ(world.GridNames(),
            WithClear(Codes({"Glasses_4", "Glasses_7", "Glasses_1", "Glasses_5", "Glasses_2", "Glasses_3"})));
  world.Store().AddUserHaveItem("item_seq", MakerWorld::Code("Glasses_6"));
  // Ownership was written straight to the store, past the screen, so the open grid has to be told
  // to rebuild.
  InMakingManager::Instance->MakingSceneRefresh();
  EXPECT_EQ(
      world.GridNames(),
      WithClear(Codes({"Glasses_6", "Glasses_4", "Glasses_7", "Glasses_1", "Glasses_5", "Glasses_2", "Glasses_3"})));
}

TEST_F(MakingScreenTest, ACollectionRewardOnTheFirstTabIsHiddenFromTheFirstGrid) {
  // The first grid is built while the screen opens and not by a tap on a tab, so hiding the reward
  // has to work on that path as well.
  MakingScreenWorld world({{"CatLower_101", 540, 1500, "", "3"}}, {}, "CatLower_101");
  Open(world);
  EXPECT_EQ(world.GridNames(), WithClear(Codes({"CatLower_100"})));
}

TEST_F(MakingScreenTest, APaidTabShowsARedMarkDimmedAndItsTapKeepsThePreviousTab) {
  const std::string glasses = "022";
  MakingScreenWorld world({}, {glasses});
  Open(world);
  const std::string tabs = "Canvas/BottomPanel/Tabs/Viewport/Content/";
  auto* tab = world.Find(tabs + "Glasses")->GetComponent<OrderTypeButtonUI>();
  auto* strip = world.Find(tabs)->GetComponent<ChildSpriteToggleUI>();
  EXPECT_TRUE(tab->StoreImgObj->ActiveSelf());
  EXPECT_EQ(tab->StoreImg->color, ObjectInfo::seemsRed);
  EXPECT_TRUE(tab->deemImage->GetGameObject()->ActiveSelf());
  // The strip marks its selection by sibling index, so expected values are taken from the
  // hierarchy and stay right when tabs are reordered.
  const int lowerIndex = world.Find(tabs + "CatLower")->GetTransform()->GetSiblingIndex();
  EXPECT_EQ(strip->nowSel, lowerIndex);

  // The tap must change neither the open order nor the marked tab. Otherwise the strip would point
  // at one tab while the grid showed another.
  world.OpenTab("Glasses");
  EXPECT_EQ(world.Canvas().nowPartOrder, OrderType::CatLower);
  EXPECT_EQ(strip->nowSel, lowerIndex);
  EXPECT_TRUE(tab->dontSetImage);

  // Ownership of a tab is stored under order_seq with the group code, apart from the item_seq
  // entries of single parts.
  world.Store().AddUserHaveItem("order_seq", glasses);
  InMakingManager::Instance->MakingSceneRefresh();
  EXPECT_EQ(tab->StoreImg->color, ObjectInfo::seemsWhite);
  EXPECT_FALSE(tab->deemImage->GetGameObject()->ActiveSelf());
  world.OpenTab("Glasses");
  EXPECT_EQ(world.Canvas().nowPartOrder, OrderType::Glasses);
  EXPECT_EQ(strip->nowSel, tab->GetTransform()->GetSiblingIndex());
}

TEST_F(MakingScreenTest, ClearButtonsPutTheDefaultHeadAndBodyBackAndTakeOtherKindsOff) {
  MakingScreenWorld world;
  Open(world);
  const std::string clear = "Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/ClearButton";
  world.OpenTab("CatHead");
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("CatHead_101"));
  world.Tap(clear);
  world.OpenTab("CatUpper");
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("CatUpper_101"));
  world.Tap(clear);
  Names expected = DefaultCodes();
  // Head and body were each replaced and then restored, and a restored part goes to the end. Head,
  // upper, lower, tail, foot thus becomes lower, tail, foot, head, upper.
  std::rotate(expected.begin(), expected.begin() + 2, expected.end());  // head and body re-added at the end
  EXPECT_EQ(world.MakingRecordOnDisk(), expected);
  EXPECT_TRUE(world.Character().CheckIsOn(KindType::CatHead));
  EXPECT_TRUE(world.Character().CheckIsOn(KindType::CatUpper));

  world.OpenTab("HatRear");
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("HatRear_1"));
  EXPECT_TRUE(world.Character().CheckIsOn(KindType::HatFront));
  // One clear on the HatRear tab must take off the whole chain, as a hat front without its rear
  // would break the link. Just the five defaults remain.
  world.Tap(clear);
  EXPECT_FALSE(world.Character().CheckIsOn(KindType::HatRear));
  EXPECT_FALSE(world.Character().CheckIsOn(KindType::HatFront));
  EXPECT_EQ(world.MakingRecordOnDisk().size(), 5u);
}

TEST_F(MakingScreenTest, TheFaceAccessoryClearButtonTakesFrontAndRearAccessoriesOff) {
  MakingScreenWorld world;
  Open(world);
  const std::string grid = "Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/";
  world.OpenTab("FaceAcRear");
  world.Tap(grid + MakerWorld::Code("FaceAcRear_1"));
  world.OpenTab("FaceAcFront");
  EXPECT_TRUE(world.Canvas().multiInfo->ActiveSelf());
  world.Tap(grid + MakerWorld::Code("FaceAcFront_1"));
  world.Tap(grid + MakerWorld::Code("FaceAcFront_2"));
  // Five defaults, one rear accessory and two front ones. The second front accessory was added
  // beside the first and did not replace it.
  EXPECT_EQ(world.MakingRecordOnDisk().size(), 8u);
  // Pressed on the front tab, yet it must remove the rear accessory too.
  world.Tap(grid + "ClearButton");
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultCodes());
  EXPECT_FALSE(world.Character().CheckIsOn(KindType::FaceAcFront));
  EXPECT_FALSE(world.Character().CheckIsOn(KindType::FaceAcRear));
  world.OpenTab("Mouth");
  EXPECT_FALSE(world.Canvas().multiInfo->ActiveSelf());
}

TEST_F(MakingScreenTest, SavingStoresKittyZeroThenOneAndOpensTheMainScreen) {
  MakingScreenWorld world;
  Open(world);
  world.OpenTab("Mouth");
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("Mouth_1"));
  world.Tap("Canvas/SafeArea/SaveButton");
  ASSERT_TRUE(world.AlertOpen());
  EXPECT_EQ(world.AlertText(), "Save this kitty?\nIf you don't, you'll go to the main screen without saving.");
  world.AlertYes();
  Names first = DefaultCodes();
  first.push_back(MakerWorld::Code("Mouth_1"));
  // Read before another frame runs: the character must be in the file as soon as Yes is pressed,
  // while the change of scene is checked one frame later.
  EXPECT_EQ(WearsOnDisk(world).at(0), (Wear{"kitty", first}));
  world.Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainScene");

  // The same world visits the screen a second time. The mouth from the first kitty must not carry
  // over, so the second one is saved with the defaults alone.
  Open(world);
  world.Tap("Canvas/SafeArea/SaveButton");
  world.AlertYes();
  const auto wears = WearsOnDisk(world);
  // Two saved kitties and the entry that was there before any save.
  EXPECT_EQ(wears.size(), 3u);
  EXPECT_EQ(wears.at(1), (Wear{"kitty", DefaultCodes()}));
}

// On a disk that takes no writes, every change the player makes says it was
// not saved, and the screen shows what the files hold: no saved character,
// no part on the character that the making record lacks, no unlocked part.
TEST_F(MakingScreenTest, ChangesThatCannotBeSavedAreReportedAndNothingUnsavedIsShown) {
  const std::string content = "Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/";
  // The lambda makes the change while writing fails. The flag says whether a mouth is put on
  // beforehand, and the character must look the same again afterwards.
  struct Case {
    const char* what;
    bool mouthWorn;  // before the change
    std::function<void(MakingScreenWorld&)> act;
  };
  const Case cases[] = {
      {"saving the character", true,
       [](MakingScreenWorld& w) {
         w.Tap("Canvas/SafeArea/SaveButton");
         w.AlertYes();
       }},
      {"dressing a part", false, [&](MakingScreenWorld& w) { w.Tap(content + MakerWorld::Code("Mouth_1")); }},
      {"taking a part off", true, [&](MakingScreenWorld& w) { w.Tap(content + "ClearButton"); }},
      {"unlocking a part by advert", false,
       [&](MakingScreenWorld& w) {
         w.OpenTab("Glasses");
         w.LoadAdvert();
         w.Tap(content + MakerWorld::Code("Glasses_5"));
         w.AlertYes();
         w.WatchAdvertToTheEnd();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakingScreenWorld world;
    world.OpenScreen();
    world.OpenTab("Mouth");
    if (c.mouthWorn) world.Tap(content + MakerWorld::Code("Mouth_1"));
    // Confirms the starting state, since otherwise a failed dressing could look like a change that
    // was correctly refused.
    ASSERT_EQ(world.Character().CheckIsOn(KindType::Mouth), c.mouthWorn);
    const Names record = world.MakingRecordOnDisk();
    const auto wears = WearsOnDisk(world);
    // Switched on after the set-up, whose own writes must succeed. An atomic write replaces the
    // old file at its rename, so failing that step leaves the old content in place.
    AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::Rename; });
    c.act(world);
    // Cleared before the checks, because the injector is global and would also fail later writes.
    AtomicFile::SetFaultInjector(nullptr);
    world.Frames(3);

    EXPECT_TRUE(world.AlertOpen());
    EXPECT_EQ(world.AlertText(), Localization::Get(StringInfo::NotSaved));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MakingScene");
    EXPECT_EQ(WearsOnDisk(world), wears);
    EXPECT_EQ(world.MakingRecordOnDisk(), record);
    // Loads the list of saved characters from the file again, so the store is checked as well as
    // the raw XML.
    ASSERT_TRUE(world.Store().LoadAllMAIN_WEAR());
    EXPECT_TRUE(world.Store().listAllMainWEAR.empty());
    EXPECT_EQ(world.Character().CheckIsOn(KindType::Mouth), c.mouthWorn);
    // Each record here holds one part per kind, so equal sizes mean that the character wears
    // nothing beyond the record.
    EXPECT_EQ(world.Character().charPartsObjDic.size(), record.size());
    EXPECT_FALSE(world.Store().CheckIsHave("item_seq", MakerWorld::Code("Glasses_5")));
  }
}

TEST_F(MakingScreenTest, CancellingTheSaveQuestionLeavesWithoutAMadeCharacter) {
  MakingScreenWorld world;
  Open(world);
  world.Tap("Canvas/SafeArea/SaveButton");
  world.AlertNo();
  world.Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainScene");
  // Just the entry that exists without any save, so declining stored no character.
  EXPECT_EQ(WearsOnDisk(world).size(), 1u);
}

TEST_F(MakingScreenTest, ModifyModeShowsTheStoredCharacterAndWritesBackIntoIt) {
  MakingScreenWorld world;
  Open(world);
  world.OpenTab("Mouth");
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("Mouth_1"));
  world.Tap("Canvas/SafeArea/SaveButton");
  world.AlertYes();
  world.Frames(1);
  // What the shelf does before it opens the making screen to modify character 0.
  world.Store().LoadseqWEARToWEARNegative("0", "-1");
  // Set before the screen opens: with the flag on, the opening keeps the loaded parts, where a
  // normal one would go back to the defaults.
  world.Game().inModify = true;
  world.Game().modifyNum = 0;

  Open(world);
  EXPECT_TRUE(world.Character().CheckIsOn(KindType::Mouth));
  world.OpenTab("CatHead");
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("CatHead_101"));
  world.Tap("Canvas/SafeArea/SaveButton");
  world.AlertYes();
  const auto wears = WearsOnDisk(world);
  // Still two entries, so the save replaced character 0 and did not add another.
  EXPECT_EQ(wears.size(), 2u);
  EXPECT_EQ(wears.at(0).name, "kitty");
  EXPECT_EQ(wears.at(0).codes, world.MakingRecordOnDisk());
  EXPECT_EQ(wears.at(0).codes.back(), MakerWorld::Code("CatHead_101"));
  // Saving ends modify mode. If the flag stayed on, the next new kitty would be taken for a change
  // to character 0.
  EXPECT_FALSE(world.Game().inModify);
}

TEST_F(MakingScreenTest, ResetQuestionPutsTheFiveDefaultsBack) {
  MakingScreenWorld world;
  Open(world);
  world.OpenTab("HatRear");
  world.Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + MakerWorld::Code("HatRear_1"));
  world.Tap("Canvas/SafeArea/ResetButton");
  EXPECT_EQ(world.AlertText(), Localization::Get(StringInfo::MakClearInfo));
  world.AlertNo();
  // Answering No keeps everything: five defaults plus the three parts of the hat chain.
  EXPECT_EQ(world.MakingRecordOnDisk().size(), 8u);
  world.Frames(3);
  world.Tap("Canvas/SafeArea/ResetButton");
  world.AlertYes();
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultCodes());
  EXPECT_FALSE(world.Character().CheckIsOn(KindType::HatRear));
  EXPECT_FALSE(world.Character().CheckIsOn(KindType::BodyAcFront));
}

TEST_F(MakingScreenTest, BackKeyClosesAnOpenAlertOnlyAndTwoQuickPressesAskToQuitOnce) {
  MakingScreenWorld world;
  Open(world);
  world.Tap("Canvas/SafeArea/ResetButton");
  world.Frames(30);  // let the pop-up finish
  // The press waits in a queue until a frame takes it, so nothing has happened before the next
  // Frames call.
  Input::QueueBack();
  world.Frames(1);
  EXPECT_FALSE(world.AlertOpen());
  world.Frames(40);
  // A press that closed an alert must not count as the first of the two that ask to quit.
  EXPECT_EQ(InMakingManager::Instance->backPress.ClickCount, 0);

  Input::QueueBack();
  // Three frames are about 0.05 seconds, which counts as quick. The 40 frames used elsewhere,
  // about 0.67 seconds, are long enough for the count to fall back to zero.
  world.Frames(3);
  Input::QueueBack();
  world.Frames(3);
  EXPECT_TRUE(world.AlertOpen());
  EXPECT_EQ(world.AlertText(), Localization::Get(StringInfo::QuitGame));
  world.Frames(10);
  // Two presses leave the count at 3, not 2. It stays there for a while, which marks the question
  // as already asked.
  EXPECT_EQ(InMakingManager::Instance->backPress.ClickCount, 3);  // asked once
  world.Frames(40);
  EXPECT_EQ(InMakingManager::Instance->backPress.ClickCount, 0);
}

TEST_F(MakingScreenTest, OneBackPressAloneAsksNothing) {
  MakingScreenWorld world;
  Open(world);
  Input::QueueBack();
  world.Frames(40);
  EXPECT_FALSE(world.AlertOpen());
}

TEST_F(MakingScreenTest, BannerHeightMovesTheTopPanelDownAndZeroOrLessPutsItBack) {
  MakingScreenWorld world;
  Open(world);
  auto* safe = world.Canvas().bannerChangeTransforms.at(0).Get();
  // The two edges relative to their anchors. With a pivot of 0.5 and both edges at 0, a 150 banner
  // makes the height 150 smaller and moves the position to -75: the top is -75 - 75 = -150 and the
  // bottom -75 + 75 = 0.
  const auto top = [safe] { return safe->AnchoredPosition().y + safe->sizeDelta.y * (1 - safe->pivot.y); };
  const auto bottom = [safe] { return safe->AnchoredPosition().y - safe->sizeDelta.y * safe->pivot.y; };
  const float bottomBefore = bottom();
  world.Canvas().OnLoadedBanner(150);
  EXPECT_NEAR(top(), -150, 0.01);
  // The panel shrinks from the top. If it moved as a whole, its lower edge would slide down as
  // well.
  EXPECT_NEAR(bottom(), bottomBefore, 0.01);
  // The 150 banner is still in effect on the first pass, so zero has to undo it. A negative height
  // must not push the panel above the screen's top.
  for (float height : {0.0f, -20.0f}) {
    world.Canvas().OnLoadedBanner(height);
    EXPECT_NEAR(top(), 0, 0.01);
    EXPECT_NEAR(bottom(), bottomBefore, 0.01);
  }
}

TEST_F(MakingScreenTest, BannerHeightInScreenPixelsIsTurnedIntoCanvasUnits) {
  MakingScreenWorld world;
  Open(world);
  const Vec2 screenBefore = Input::ScreenSize();
  Input::SetScreenSize({540, 960});  // half the reference size: one pixel is two canvas units
  auto* safe = world.Canvas().bannerChangeTransforms.at(0).Get();
  world.Canvas().OnLoadedBanner(150);
  // 150 pixels times two units per pixel gives 300 units, measured down from the top.
  EXPECT_NEAR(safe->AnchoredPosition().y + safe->sizeDelta.y * (1 - safe->pivot.y), -300, 0.01);
  Input::SetScreenSize(screenBefore);
}

TEST_F(MakingScreenTest, TheBlockerCoversTheScreenForItsFirstThreeTenthsOfASecond) {
  MakingScreenWorld world;
  // Loads the scene directly, because OpenScreen runs two frames of its own and would use up part
  // of the time measured here.
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("MakingScene"));
  world.Frames(1, 0.1);
  EXPECT_TRUE(world.Canvas().dontTouchPanel->ActiveSelf());
  world.Frames(1, 0.1);
  EXPECT_TRUE(world.Canvas().dontTouchPanel->ActiveSelf());
  // Reaches 0.5 seconds in total, well past 0.3, so rounding in the added steps cannot decide the
  // result.
  world.Frames(3, 0.1);
  EXPECT_FALSE(world.Canvas().dontTouchPanel->ActiveSelf());
}

}  // namespace
}  // namespace meow::test
