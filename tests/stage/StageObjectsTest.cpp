// Placing, limits, automatic positions, rebuilding and clearing on the real
// main screen; every check reads the scene data file as saved.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>

#include "StageWorld.h"
#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "engine/base/Preferences.h"
#include "maker/ItemTypeButtonUI.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Localization.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"
#include "stage/TMPObject.h"

namespace meow::test {
namespace {

// Entries below this path are named by their place on the shelf, counted from 1, while characters
// count from 0.
constexpr const char* kShelf = "Canvas/MainPanel/BottomPanel/CharView/Viewport/Content/";
// Entries below this path carry the item's name, such as BG_3 or Obj1_2; the list shows whichever
// tab is open.
constexpr const char* kList = "Canvas/MainPanel/BottomPanel/VerticalView/Viewport/Content/";

class StageObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!world.Ready()) GTEST_SKIP() << "the packaged assets are not built";
  }
  // An attribute that is missing reads as 0, so a check against 0 alone would not prove that it
  // was stored.
  static float Attr(pugi::xml_node tr, const char* name) { return tr.attribute(name).as_float(); }
  // A missing object is recorded as a failure before the zero vector is returned, so it cannot
  // pass for an object at the centre.
  Vec2 RootPosition(int trSeq) const {
    Friend* placed = world.Placed(trSeq);
    EXPECT_NE(placed, nullptr) << trSeq;
    return placed ? placed->RootTransform()->LocalPosition().XY() : Vec2{};
  }
  StageWorld world;
};

TEST_F(StageObjectsTest, AShelfTapPlacesTheCharacterAtTheCentreWithItsFrameAndItsRecord) {
  world.MakeCharacters(2);
  world.OpenStage();
  ASSERT_NE(world.Find(std::string(kShelf) + "NewCharButton"), nullptr);
  world.Press(std::string(kShelf) + "2");

  Friend* placed = world.Placed(1);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->friendSeq, 1) << "entry 2 is character 1";
  EXPECT_EQ(RootPosition(1), (Vec2{0, 0}));
  EXPECT_TRUE(placed->goTools->ActiveSelf());
  EXPECT_EQ(world.Manager().nowFriend.Get(), placed);
  // Read from the saved file, so the checks below prove what was stored and not only what is on
  // screen.
  const auto doc = world.SavedStage();
  const auto records = world.Records(doc, 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_STREQ(records[0].attribute("tr_seq").value(), "1");
  EXPECT_STREQ(records[0].attribute("used_seq").value(), "1");
  EXPECT_STREQ(records[0].attribute("scale").value(), "1");
  EXPECT_STREQ(records[0].attribute("tr_order").value(), "1");
  EXPECT_STREQ(records[0].attribute("is_reversed").value(), "False");

  // A touch on empty stage hides the frame and ends the selection.
  world.Tap({-4.5f, 8});
  EXPECT_FALSE(placed->goTools->ActiveSelf());
  EXPECT_EQ(world.Manager().nowFriend.Get(), nullptr);
}

TEST_F(StageObjectsTest, EachKindStopsAtItsLimitWithTheToastAndWritesNothingMore) {
  struct Case {
    int group;
    int limit;
  };
  world.MakeCharacters(1);
  world.OpenStage();
  InMainManager& stage = world.Manager();
  // Group number and limit. The kinds fill the same stage one after another, so the 10 objects of
  // one kind must not count against the next.
  for (const Case c : {Case{0, 10}, Case{2, 10}, Case{4, 10}, Case{5, 10}, Case{6, 30}}) {
    // Each group has its own method for placing; the default branch serves group 6.
    auto place = [&]() -> Friend* {
      switch (c.group) {
        case 0: return stage.CreateChar(0, 0);
        case 2: return stage.CreateObj1(2, 1, "Obj1_1");
        case 4: return stage.CreateAnimal(4, 1, "Animal_1");
        case 5: return stage.CreateBubble(5, 1, "Bubble_1");
        default: return stage.CreateObjectText(6, 1, "Text_1");
      }
    };
    for (int n = 0; n < c.limit; ++n) ASSERT_NE(place(), nullptr) << "group " << c.group << " object " << n;
    // Taken when the group is full, so the comparison below covers the refused object alone.
    const uint64_t writes = world.StageWrites();
    EXPECT_EQ(place(), nullptr) << "group " << c.group;
    EXPECT_EQ(world.StageWrites(), writes) << "a refused object writes nothing";
    // The braces are escaped because they have a meaning of their own in a regular expression.
    // Group 6 puts 30 into the text, the others 10.
    const std::string expected =
        std::regex_replace(Localization::Get(StringInfo::DontMoreObj), std::regex("\\{0\\}"), std::to_string(c.limit));
    EXPECT_EQ(world.ToastText(), expected);
    world.Frames(1);
    const auto doc = world.SavedStage();
    EXPECT_EQ(world.Records(doc, c.group).size(), static_cast<size_t>(c.limit)) << "group " << c.group;
  }
}

TEST_F(StageObjectsTest, NewObjectsWalkTheDiagonalAndAfterADragTheNextOneGoesToTheCentre) {
  world.OpenStage();
  InMainManager& stage = world.Manager();
  // Each object goes one step up and right of the last. After (4, 4) the walk starts again at (-3,
  // -2), not at the centre.
  const std::vector<Vec2> expected = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {-3, -2}, {-2, -1}};
  for (size_t n = 0; n < expected.size(); ++n) {
    Friend* made = stage.CreateAnimal(4, 1, "Animal_1");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(RootPosition(made->trSeq), expected[n]) << "object " << n;
    EXPECT_EQ(made->trSeq, static_cast<int>(n) + 1);
  }
  // Drag the front-most object 7 from (-2, -1) : it follows from where the threshold was crossed
  // (-1.5, -1.2), so it moves by (1, -0.3).
  world.PointerDown({-2, -1});
  // A move of 0.05 stays within the threshold and does not start the drag.
  world.PointerMove({-1.95f, -1});
  world.PointerMove({-1.5f, -1.2f});
  world.PointerMove({-0.5f, -1.5f});
  const uint64_t writes = world.StageWrites();
  world.PointerUp();
  EXPECT_EQ(world.StageWrites(), writes + 1) << "one save for the release";
  const Vec2 moved = RootPosition(7);
  EXPECT_NEAR(moved.x, -1.0f, 1e-4);
  EXPECT_NEAR(moved.y, -1.3f, 1e-4);
  const auto doc = world.SavedStage();
  // Index 6 is the seventh record, the one of the dragged object.
  EXPECT_NEAR(Attr(world.Records(doc, 4)[6], "position_x"), -1.0f, 1e-4);
  EXPECT_NEAR(Attr(world.Records(doc, 4)[6], "position_y"), -1.3f, 1e-4);

  Friend* next = stage.CreateObj1(2, 2, "Obj1_2");
  ASSERT_NE(next, nullptr);
  // Without the drag the walk would have gone on from (-2, -1) to (-1, 0).
  EXPECT_EQ(RootPosition(next->trSeq), (Vec2{0, 0}));
}

TEST_F(StageObjectsTest, ATapWithoutMovingKeepsThePositionAndCostsOneSave) {
  world.OpenStage();
  Friend* made = world.Manager().CreateAnimal(4, 1, "Animal_1");
  ASSERT_NE(made, nullptr);
  const uint64_t writes = world.StageWrites();
  world.PointerDown({0.05f, 0.05f});
  world.PointerMove({0.1f, 0.1f});  // within the threshold
  world.PointerUp();
  EXPECT_EQ(RootPosition(made->trSeq), (Vec2{0, 0}));
  // The release is saved even though the position did not change.
  EXPECT_EQ(world.StageWrites(), writes + 1);
}

TEST_F(StageObjectsTest, ReopeningRebuildsTheSameStageWithoutWritingAndGivesHigherNumbers) {
  world.MakeCharacters(2);
  world.OpenStage();
  InMainManager& stage = world.Manager();
  ASSERT_NE(stage.CreateChar(0, 1), nullptr);
  ASSERT_NE(stage.CreateObj1(2, 1, "Obj1_1"), nullptr);
  ASSERT_NE(stage.CreateBubble(5, 2, "Bubble_2"), nullptr);
  ASSERT_NE(stage.CreateObjectText(6, 3, "Text_3"), nullptr);
  stage.SetBG(4);
  // The flag and the record are set separately, since setting the field alone would leave the file
  // as it was.
  world.Placed(2)->isReversed = true;
  world.Placed(2)->SetTrValueXml("is_reversed", "True");
  // Written to the store only, not to the object, so the scale of 2.5 can reach object 4 through
  // nothing but the rebuild.
  world.Store().SetOneMAINGROUPTrByTrSeq(6, 4, "scale", 2.5f);
  world.Frames(2);

  // Read after two frames, so that saves from the edits above are not counted as writes of the
  // reopening.
  const uint64_t writes = world.StageWrites();
  world.OpenStage();
  EXPECT_EQ(world.StageWrites(), writes) << "opening the screen rewrites nothing";
  InMainManager& again = world.Manager();
  // The index is the group number: characters, objects, bubbles and texts have one each.
  EXPECT_EQ(again.allScreenChar[0].size(), 1u);
  EXPECT_EQ(again.allScreenChar[2].size(), 1u);
  EXPECT_EQ(again.allScreenChar[5].size(), 1u);
  EXPECT_EQ(again.allScreenChar[6].size(), 1u);
  // The second object of the walk was placed at (1, 1), and the rebuild keeps that place.
  EXPECT_EQ(RootPosition(2), (Vec2{1, 1}));
  EXPECT_TRUE(world.Placed(2)->isReversed);
  // A mirrored object is turned half way round the y axis. The angle may come back as 180 or -180,
  // hence the absolute value.
  EXPECT_NEAR(std::fabs(world.Placed(2)->goRender->GetTransform()->LocalEulerAngles().y), 180, 1e-3);
  EXPECT_FLOAT_EQ(world.Placed(4)->RootTransform()->LocalScale().x, 2.5f);
  EXPECT_EQ(world.Placed(3)->GetGameObject()->GetComponent<SortingGroup>()->sortingOrder, 3);
  // Object 3 has order 3 and depth -0.03, so the depth follows the order after a rebuild too.
  EXPECT_FLOAT_EQ(world.Placed(3)->RootTransform()->LocalPosition().z, -0.03f);
  EXPECT_NE(again.BG->sprite, nullptr);
  EXPECT_FALSE(world.Placed(1)->goTools->ActiveSelf()) << "rebuilt objects start unselected";
  // New objects number above every stored one and go to the centre first.
  Friend* next = again.CreateAnimal(4, 1, "Animal_1");
  ASSERT_NE(next, nullptr);
  // The highest stored number is 4.
  EXPECT_EQ(next->trSeq, 5);
  EXPECT_EQ(next->sortingOrder, 5);
  // Four objects are already on the stage, yet the walk starts anew after opening; going on would
  // have given (4, 4).
  EXPECT_EQ(RootPosition(5), (Vec2{0, 0}));
}

TEST_F(StageObjectsTest, RebuildingSkipsRecordsThatNameNothingAndKeepsThem) {
  world.MakeCharacters(1);
  world.OpenStage();
  XMLManager& store = world.Store();
  // One transform serves every record, as the cases differ only in group, number and the item they
  // name.
  const CharTr at(std::string(), std::string(), Vec3(0, 0, 0), 1, 1, false);
  ASSERT_TRUE(store.CreateOneMAINGROUPTr(0, 1, 0, at));      // good character
  ASSERT_TRUE(store.CreateOneMAINGROUPTr(0, 2, 7, at));      // a character that was never made
  ASSERT_TRUE(store.CreateOneMAINGROUPTr(2, 20, 999, at));   // no such catalog item
  ASSERT_TRUE(store.CreateOneMAINGROUPTr(2, "x", 1, at));    // not a number
  ASSERT_TRUE(store.CreateOneMAINGROUPTr(5, 8, 3, at));      // a bubble whose text is lost
  ASSERT_TRUE(store.CreateOneMAINGROUPTr(5, 9, 3, at));      // a bubble with an empty text
  ASSERT_TRUE(store.CreateOneBubbleMAIN(3, 9, ""));
  ASSERT_TRUE(store.CreateOneMAINGROUPTr(4, 3, 2, at));      // good animal

  // Has to exist before the stage is opened, because the warnings are logged during the rebuild.
  LogCapture logs;
  world.OpenStage();
  InMainManager& stage = world.Manager();
  EXPECT_NE(world.Placed(1), nullptr);
  EXPECT_NE(world.Placed(3), nullptr);
  EXPECT_NE(world.Placed(9), nullptr);
  EXPECT_EQ(world.Placed(2), nullptr);
  EXPECT_EQ(world.Placed(20), nullptr);
  // No text record at all drops the bubble, while bubble 9 with an empty one is kept and shows the
  // placeholder.
  EXPECT_EQ(world.Placed(8), nullptr);
  EXPECT_EQ(stage.allScreenChar[2].size(), 0u);
  // Record 20 was not drawn but still holds its number; counting only drawn objects would give 9
  // and could hand out 20 a second time.
  EXPECT_EQ(stage.maxTrSeq, 20) << "skipped records still raise the transform number";
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "stage character 2 names no made character"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "stage object \"20\" of group 2 names no catalog item"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "stage object \"x\" of group 2"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "bubble 8 has no text record"));
  auto* text = world.Placed(9)->GetGameObject()->GetComponentInChildren<TMPObject>(true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->tmp_text->text, Localization::Get(StringInfo::defaultText)) << "no text yet: the placeholder";
  const auto doc = world.SavedStage();
  // Characters 1 and 2, though only the first is on the stage.
  EXPECT_EQ(world.Records(doc, 0).size(), 2u);
  EXPECT_EQ(world.Records(doc, 2).size(), 2u) << "the records stay in the file";
  EXPECT_EQ(world.Records(doc, 5).size(), 2u);
  Friend* next = stage.CreateAnimal(4, 1, "Animal_1");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->trSeq, 21);
}

TEST_F(StageObjectsTest, AFailedRecordWriteTakesTheNewObjectAwayAndTellsThePlayer) {
  world.OpenStage();
  // The failure comes at the rename, when the new content is written but has not yet taken the old
  // file's place.
  AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::Rename; });
  Friend* made = world.Manager().CreateObj1(2, 1, "Obj1_1");
  // Can be removed at once: a failed placing is already known when CreateObj1 returns, unlike the
  // queued save of a move.
  AtomicFile::SetFaultInjector(nullptr);
  EXPECT_EQ(made, nullptr);
  // A frame passes before the object is looked for, so that its removal has taken effect.
  world.Frames(1);
  EXPECT_EQ(world.Placed(1), nullptr);
  EXPECT_TRUE(world.Manager().allScreenChar[2].empty());
  EXPECT_EQ(world.ToastText(), Localization::Get("Scene.Main.PlaceFailed"));
  // A key without a text would come back as the key itself, and the comparison above would then
  // hold with no message for the player.
  EXPECT_NE(world.ToastText(), "Scene.Main.PlaceFailed") << "the text is in the sheet";
  // The next try works and is numbered as if nothing happened.
  Friend* again = world.Manager().CreateObj1(2, 1, "Obj1_1");
  ASSERT_NE(again, nullptr);
  const auto doc = world.SavedStage();
  // One record, so the failed try left nothing behind.
  EXPECT_EQ(world.Records(doc, 2).size(), 1u);
}

// A move is saved off the frame; when that save fails, the stage goes back
// to what the file holds and the player is told.
TEST_F(StageObjectsTest, AMoveWhoseSaveFailsLaterIsTakenBackAndTold) {
  world.OpenStage();
  ASSERT_NE(world.Manager().CreateAnimal(4, 1, "Animal_1"), nullptr);
  // The second object of the walk, so it stands at (1, 1), where the drag below takes hold of it.
  ASSERT_NE(world.Manager().CreateObj1(2, 1, "Obj1_1"), nullptr);
  world.Frames(1);
  AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::Rename; });
  world.PointerDown({1, 1});
  world.PointerMove({1.5f, 1});
  world.PointerMove({2.5f, 1.5f});
  // Checked before the release: once the save is queued, the writer may fail
  // it before the next frame looks.
  EXPECT_NE(RootPosition(2), (Vec2{1, 1})) << "the object follows the finger at once";
  world.PointerUp();
  // Waits for the queued save while the injector is still in place. Removing the injector first
  // could let the save succeed.
  world.Store().FlushSaves();
  AtomicFile::SetFaultInjector(nullptr);
  // The failure happened off the frame; the stage takes the move back and shows the toast when the
  // next frames run.
  world.Frames(2);
  EXPECT_EQ(RootPosition(2), (Vec2{1, 1}));
  // Object 1 was not moved, and taking back the other one must leave it alone.
  EXPECT_EQ(RootPosition(1), (Vec2{0, 0}));
  EXPECT_EQ(world.ToastText(), Localization::Get("Scene.Main.EditNotSaved"));
  EXPECT_NE(world.ToastText(), "Scene.Main.EditNotSaved") << "the text is in the sheet";
  auto doc = world.SavedStage();
  // The file never received the move, so it still holds exactly the 1 from the placing.
  EXPECT_EQ(Attr(world.Records(doc, 2)[0], "position_x"), 1.0f);
  // The next move is saved.
  world.PointerDown({1, 1});
  world.PointerMove({1.5f, 1});
  world.PointerMove({2.5f, 1.5f});
  world.PointerUp();
  world.Frames(1);
  doc = world.SavedStage();
  EXPECT_NEAR(Attr(world.Records(doc, 2)[0], "position_x"), RootPosition(2).x, 1e-4);
  // Also shows that the object did move, as the comparison with the file would hold just as well
  // had it stayed.
  EXPECT_NE(RootPosition(2), (Vec2{1, 1}));
}

TEST_F(StageObjectsTest, TheListsPlaceEveryKindAndTheBackgroundComesAndGoes) {
  world.OpenStage();
  world.OpenTab("BG");
  EXPECT_EQ(world.Find(std::string(kList) + "-1"), nullptr) << "the transparent background is not listed";
  world.Press(std::string(kList) + "BG_3");
  EXPECT_NE(world.Manager().BG->sprite, nullptr);
  auto doc = world.SavedStage();
  ASSERT_EQ(world.Records(doc, 1).size(), 1u);
  EXPECT_STREQ(world.Records(doc, 1)[0].attribute("used_seq").value(), "3");
  world.Press(std::string(kList) + "BG_5");
  doc = world.SavedStage();
  ASSERT_EQ(world.Records(doc, 1).size(), 1u) << "one background, replaced in place";
  EXPECT_STREQ(world.Records(doc, 1)[0].attribute("used_seq").value(), "5");
  world.Press(std::string(kList) + "RemoveBGButton");
  EXPECT_EQ(world.Manager().BG->sprite, nullptr);
  doc = world.SavedStage();
  // Removing the background deletes its record; none with an empty number is left.
  EXPECT_TRUE(world.Records(doc, 1).empty());

  world.OpenTab("Object1");
  world.Press(std::string(kList) + "Obj1_2");
  world.OpenTab("Animal");
  world.Press(std::string(kList) + "Animal_2");
  // A stored colour index out of range tints the colour button with colour 0 and stays stored.
  Preferences::SetInt(StringInfo::preferenceKeyList[4], 40);
  world.OpenTab("Bubble");
  GameObject* colorButton = world.Find(std::string(kList) + "TextSettingButton");
  ASSERT_NE(colorButton, nullptr) << "the bubble list starts with it";
  EXPECT_EQ(colorButton->GetComponent<ItemTypeButtonUI>()->buttonImage->color, ObjectInfo::arrayTextColor[0]);
  EXPECT_EQ(Preferences::GetInt(StringInfo::preferenceKeyList[4]), 40);
  world.Press(std::string(kList) + "Bubble_4");
  doc = world.SavedStage();
  EXPECT_EQ(world.Records(doc, 2).size(), 1u);
  EXPECT_EQ(world.Records(doc, 4).size(), 1u);
  EXPECT_EQ(world.Records(doc, 5).size(), 1u);
  // The bubble's text is stored under its catalog number, 4, and tied to the placed copy by
  // transform number. That is 3, after the object and the animal; the backgrounds took no number.
  EXPECT_EQ(doc.select_nodes("/*/MAIN/ITEM_GROUP[@group_seq=5]/BUBBLE_ITEM[@bubble_seq=4]/TEXT[@tr_seq=3]").size(), 1u);
}

TEST_F(StageObjectsTest, ClearOneTakesOnlyThatCharactersCopiesAndClearAllTakesEverything) {
  world.MakeCharacters(2);
  world.OpenStage();
  InMainManager& stage = world.Manager();
  // The objects get the numbers 1 to 4 in this order: character 0 is 1 and 3, character 1 is 2 and
  // the bubble is 4.
  ASSERT_NE(stage.CreateChar(0, 0), nullptr);
  ASSERT_NE(stage.CreateChar(0, 1), nullptr);
  ASSERT_NE(stage.CreateChar(0, 0), nullptr);
  ASSERT_NE(stage.CreateBubble(5, 1, "Bubble_1"), nullptr);
  stage.SetBG(2);
  // Takes the number of a character, not of a placed object, so both copies of character 0 go.
  stage.ClearOne(0);
  world.Frames(1);
  EXPECT_EQ(world.Placed(1), nullptr);
  EXPECT_EQ(world.Placed(3), nullptr);
  EXPECT_NE(world.Placed(2), nullptr);
  EXPECT_EQ(stage.allScreenChar[0].size(), 1u);
  auto doc = world.SavedStage();
  ASSERT_EQ(world.Records(doc, 0).size(), 1u);
  EXPECT_STREQ(world.Records(doc, 0)[0].attribute("used_seq").value(), "1");
  EXPECT_EQ(world.Records(doc, 5).size(), 1u) << "other kinds stay";

  world.Press("Canvas/MainPanel/SafeArea/ClearButton");
  world.AnswerYes();
  world.Frames(1);
  doc = world.SavedStage();
  // Asked across all groups, so a background or text record left behind would show as well.
  EXPECT_EQ(doc.select_nodes("/*/MAIN/ITEM_GROUP/TR_CHAR/TR").size(), 0u);
  EXPECT_EQ(doc.select_nodes("/*/MAIN/ITEM_GROUP/BUBBLE_ITEM").size(), 0u);
  EXPECT_EQ(stage.BG->sprite, nullptr);
  EXPECT_EQ(world.Placed(2), nullptr);
  EXPECT_EQ(world.Placed(4), nullptr);
  EXPECT_EQ(doc.select_nodes("/*/MAIN/ITEM_GROUP[@group_seq=0]/WEAR").size(), 3u) << "characters stay made";
  Friend* next = stage.CreateAnimal(4, 1, "Animal_1");
  ASSERT_NE(next, nullptr);
  // Clearing everything also sends the walk back to the centre.
  EXPECT_EQ(RootPosition(next->trSeq), (Vec2{0, 0}));
  EXPECT_EQ(next->trSeq, 5) << "numbers are not reset";
}

TEST_F(StageObjectsTest, DeletingACharacterFromTheShelfRemovesItsCopiesAndItsEntry) {
  world.MakeCharacters(2);
  world.OpenStage();
  // Three taps give objects 1 and 2 for character 0 and object 3 for character 1.
  world.Press(std::string(kShelf) + "1");
  world.Press(std::string(kShelf) + "1");
  world.Press(std::string(kShelf) + "2");
  world.Press(std::string(kShelf) + "1/RemoveButton");
  world.AnswerYes();
  world.Frames(2);
  EXPECT_EQ(world.Placed(1), nullptr);
  EXPECT_EQ(world.Placed(2), nullptr);
  EXPECT_NE(world.Placed(3), nullptr);
  const auto doc = world.SavedStage();
  EXPECT_EQ(doc.select_nodes("/*/MAIN/ITEM_GROUP[@group_seq=0]/WEAR[@wear_seq=0]").size(), 0u);
  ASSERT_EQ(world.Records(doc, 0).size(), 1u);
  EXPECT_STREQ(world.Records(doc, 0)[0].attribute("used_seq").value(), "1");
  // Entries are named by place, so character 1, which was entry 2, is now found under 1 and keeps
  // its own number in the file.
  EXPECT_EQ(world.Find(std::string(kShelf) + "2"), nullptr) << "the shelf has one entry left";
  EXPECT_NE(world.Find(std::string(kShelf) + "1"), nullptr);
}

TEST_F(StageObjectsTest, BackClosesAnOpenAlertAndTwoQuickPressesAskToQuit) {
  world.OpenStage();
  world.Press("Canvas/MainPanel/SafeArea/ClearButton");
  // Lets the alert finish opening before back is pressed.
  world.Frames(30);
  AlertView& alert = *world.Manager().alertView;
  ASSERT_TRUE(alert.IsOpen());
  Input::QueueBack();
  world.Frames(2);
  EXPECT_FALSE(alert.IsOpen());
  // If this press counted, the single one further down would already be the second and ask to
  // quit.
  EXPECT_EQ(world.Manager().backPress.ClickCount, 0) << "closing does not count towards quitting";

  world.Frames(40);
  Input::QueueBack();
  // Only three frames lie between the two presses, so they count as quick.
  world.Frames(3);
  EXPECT_FALSE(alert.IsOpen()) << "one press asks nothing";
  Input::QueueBack();
  world.Frames(2);
  EXPECT_TRUE(alert.IsOpen());
  EXPECT_EQ(alert.thisText->text, Localization::Get(StringInfo::QuitGame));
}

}  // namespace
}  // namespace meow::test
