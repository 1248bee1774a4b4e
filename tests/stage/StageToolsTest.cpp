// The tool frame's handles and the bubble text, driven by pointer gestures on
// the real main screen; every check reads the scene data file as saved.
#include <gtest/gtest.h>

#include <cmath>

#include "StageWorld.h"
#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "engine/base/Localization.h"
#include "engine/base/Preferences.h"
#include "engine/core/Input.h"
#include "engine/core/ScreenKeyboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/SortingGroup.h"
#include "stage/ClearUtil.h"
#include "stage/ReverseUtil.h"
#include "stage/ScaleUtil.h"
#include "stage/SortTopUtil.h"
#include "stage/TMPObject.h"
#include "stage/Tools.h"

namespace meow::test {
namespace {

// Works the handles and bubble texts of placed objects, then compares the object on screen with
// its record parsed afresh from the saved stage. Each test starts on a stage where the first
// object created gets trSeq 1 and the next 2, which is how handles and records are looked up.
// Gestures mostly go through the pointer in world coordinates; a few tests call a handle's methods
// directly to control a single step. Where the moment of saving matters, the count of stage writes
// is compared as well.
class StageToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!world.Ready()) GTEST_SKIP() << "the packaged assets are not built";
    world.MakeCharacters(1);
    world.OpenStage();
  }
  // The node points into `doc`, so it is good only until `doc` is loaded again, by another call or
  // by a test. An index past the end gives an empty node, whose attributes read as "" or 0, so a
  // check fails instead of crashing. The index must not be negative.
  pugi::xml_node Record(int group, int index) {
    doc = world.SavedStage();
    const auto records = world.Records(doc, group);
    return index < static_cast<int>(records.size()) ? records[static_cast<size_t>(index)] : pugi::xml_node();
  }
  // Presses a handle, moves the pointer in `steps` frames to `to`, releases.
  void DragHandle(int trSeq, const std::string& handle, Vec2 to, int steps = 1) {
    // Read once before the press, since the handle itself moves while the object is being scaled.
    const Vec2 from = world.HandleCentre(trSeq, handle);
    world.PointerDown(from);
    // With 4 steps the pointer stops at 1/4, 1/2, 3/4 and the full way; with 1 step it jumps
    // straight to the end. The cast keeps the fraction from being an integer division.
    for (int s = 1; s <= steps; ++s) world.PointerMove(from + (to - from) * (static_cast<float>(s) / steps));
    world.PointerUp();
  }
  // The centre is looked up at each call, so repeated taps follow a handle that has moved.
  void TapHandle(int trSeq, const std::string& handle) { world.Tap(world.HandleCentre(trSeq, handle)); }
  TMPObject& TextOf(Friend& bubble) { return *bubble.GetGameObject()->GetComponentInChildren<TMPObject>(true); }

  StageWorld world;
  pugi::xml_document doc;
};

TEST_F(StageToolsTest, TheFrameOutlinesTheObjectWithItsFourHandlesSizedByItsWidth) {
  Friend* cat = world.Manager().CreateChar(0, 0);
  Friend* sticker = world.Manager().CreateObjectText(6, 12, "Text_12");
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(sticker, nullptr);
  struct Case {
    Friend* placed;
    float halfWidth, halfHeight, handleScale;
  };
  // Handles shrink with the frame's width, the cat's 5.41 being the full size. The sticker is 1.12
  // wide, a ratio of 112/541 or about 0.207, so its handles get 0.7 * (1 - 0.793 * 0.7), about
  // 0.311.
  for (const Case c : {Case{cat, 2.705f, 3.465f, 0.7f}, Case{sticker, 0.56f, 0.56f, 0.7f * (1 - (1 - 112.f / 541) * 0.7f)}}) {
    Tools* tools = c.placed->goTools->GetComponent<Tools>();
    ASSERT_NE(tools, nullptr);
    EXPECT_FLOAT_EQ(tools->GetTransform()->LocalPosition().z, -5);
    ASSERT_EQ(tools->lines.size(), 8u);
    const Vec3 topLeft{-c.halfWidth, c.halfHeight, 0};
    const Vec3 topRight{c.halfWidth, c.halfHeight, 0};
    EXPECT_EQ(tools->lines[0]->positions, (std::vector<Vec3>{topLeft, topRight}));
    EXPECT_EQ(tools->lines[4]->positions, (std::vector<Vec3>{topLeft, topRight}));
    EXPECT_EQ(tools->lines[3]->positions[1], topLeft) << "the left side closes the outline";
    EXPECT_EQ(tools->sortingTopButton->GetTransform()->LocalPosition(), topLeft);
    EXPECT_EQ(tools->scaleButton->GetTransform()->LocalPosition(), topRight);
    EXPECT_EQ(tools->clearButton->GetTransform()->LocalPosition(), (Vec3{c.halfWidth, -c.halfHeight, 0}));
    EXPECT_EQ(tools->reverseButton->GetTransform()->LocalPosition(), (Vec3{-c.halfWidth, -c.halfHeight, 0}));
    EXPECT_NEAR(tools->scaleButton->GetTransform()->LocalScale().x, c.handleScale, 1e-5);
    EXPECT_EQ(tools->GetGameObject()->GetComponent<SortingGroup>()->sortingLayer, 1) << "above every placed object";
  }
}

TEST_F(StageToolsTest, ScaleDragsStoreTheScaleWithinTheKindsBoundsEvenInOneFrame) {
  struct Case {
    const char* name;
    bool sticker;
    float startScale;
    float ratio;  // pointer distance from the centre relative to the handle's
    int steps;
    float stored;
  };
  // The stored scale is start scale times ratio, held to 0.6 to 1.6 for a character and 0.8 to 3
  // for a sticker. From 1.6 a ratio of 0.125 asks for 0.2 and stores 0.6; from 0.6 a ratio of 3
  // asks for 1.8 and stores 1.6. The one-frame cases have no step in between, so a jump over the
  // whole range must still land on the bound.
  const Case cases[] = {
      {"grow within bounds", false, 1, 1.25f, 4, 1.25f},
      {"grow past the top", false, 1, 2.5f, 5, 1.6f},
      {"shrink past the bottom", false, 1, 0.3f, 5, 0.6f},
      {"one frame from the top to far below", false, 1.6f, 0.125f, 1, 0.6f},
      {"one frame from the bottom to far above", false, 0.6f, 3, 1, 1.6f},
      {"sticker grows to 3", true, 1, 4, 4, 3.0f},
      {"sticker shrinks to 0.8", true, 1, 0.5f, 4, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.Manager().positionChanged = true;
    Friend* placed = c.sticker ? world.Manager().CreateObjectText(6, 1, "Text_1") : world.Manager().CreateChar(0, 0);
    ASSERT_NE(placed, nullptr);
    placed->RootTransform()->SetLocalScale({c.startScale, c.startScale, 1});
    // Left of the middle, so the scale handle stays clear of the side buttons.
    placed->RootTransform()->SetLocalPosition({-1.5f, 0, placed->RootTransform()->LocalPosition().z});
    const Vec2 centre = placed->RootTransform()->Position().XY();
    // Has to be read after the start scale and the position are set, because both move the handle
    // that the ratio is measured against.
    const Vec2 handle = world.HandleCentre(placed->trSeq, "Scale");
    DragHandle(placed->trSeq, "Scale", centre + (handle - centre) * c.ratio, c.steps);
    EXPECT_NEAR(placed->scale, c.stored, 1e-4);
    // The new object is the last in its group, so its record is found at the group's size minus
    // one.
    const pugi::xml_node tr = Record(c.sticker ? 6 : 0, c.sticker ? static_cast<int>(world.Manager().allScreenChar[6].size()) - 1
                                                                  : static_cast<int>(world.Manager().allScreenChar[0].size()) - 1);
    EXPECT_NEAR(tr.attribute("scale").as_float(), c.stored, 1e-4);
    // Empties the stage so that the next case's object does not share it with this one.
    world.Manager().ClearAll();
    world.Frames(1);
  }
}

TEST_F(StageToolsTest, AtABoundFurtherOutwardDoesNothingAndBelowLeftOfTheCentreIsIgnored) {
  Friend* cat = world.Manager().CreateChar(0, 0);
  ASSERT_NE(cat, nullptr);
  ScaleUtil& scale = *cat->goTools->GetComponent<Tools>()->scaleButton;
  const Vec2 handle = world.HandleCentre(1, "Scale");
  world.PointerDown(handle);
  // The cat stands at the origin with scale 1, so a multiple of the handle's position is the ratio
  // itself: 2 asks for scale 2 and is held to 1.6.
  scale.ScaleStep(handle * 2.0f);
  EXPECT_FLOAT_EQ(cat->RootTransform()->LocalScale().x, 1.6f);
  scale.ScaleStep(handle * 3.0f);  // still growing: nothing
  EXPECT_FLOAT_EQ(cat->RootTransform()->LocalScale().x, 1.6f);
  // The ratio is taken from the press and not from the scale now shown, so 1.2 gives 1.2 at once,
  // although the last two steps were at or past the bound.
  scale.ScaleStep(handle * 1.2f);  // back inward: the raw ratio again
  EXPECT_FLOAT_EQ(cat->RootTransform()->LocalScale().x, 1.2f);
  // By distance alone this point has a ratio of about 0.32 and would shrink the cat to 0.6. Its
  // direction rules it out, so 1.2 stays and is what the release stores.
  scale.ScaleStep({-1, -1});  // below left of the centre
  EXPECT_FLOAT_EQ(cat->RootTransform()->LocalScale().x, 1.2f);
  world.PointerUp();
  EXPECT_NEAR(Record(0, 0).attribute("scale").as_float(), 1.2f, 1e-5);
}

TEST_F(StageToolsTest, FlipThreeBringToFrontsAndABubbleDeleteLeaveTheFileAsTheScreen) {
  Friend* cat = world.Manager().CreateChar(0, 0);
  Friend* bubble = world.Manager().CreateBubble(5, 1, "Bubble_1");
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(bubble, nullptr);
  world.Tap({-4, 8});
  // Drag the cat up by its ear (away from the bubble) so its lower handles clear the item list.
  world.PointerDown({-2.2f, 2.5f});
  // The first short move only starts the drag. The pointer travels 2.2 in all but the cat ends at
  // y 2, so these 0.2 are not added to its position.
  world.PointerMove({-2.2f, 2.7f});
  world.PointerMove({-2.2f, 4.7f});
  world.PointerUp();
  ASSERT_EQ(world.Manager().nowFriend.Get(), cat);
  EXPECT_EQ(cat->RootTransform()->LocalPosition().XY(), (Vec2{0, 2}));

  TapHandle(1, "Reverse");
  EXPECT_TRUE(cat->isReversed);
  // A half turn may be given as 180 or -180, hence the absolute value.
  EXPECT_NEAR(std::fabs(cat->goRender->GetTransform()->LocalEulerAngles().y), 180, 1e-3);
  EXPECT_STREQ(Record(0, 0).attribute("is_reversed").value(), "True");

  // Each tap hands out a new order even when the cat is already in front: 3, 4, then 5. The depth
  // follows at -0.01 per order, which gives the -0.05 below.
  for (int n = 0; n < 3; ++n) TapHandle(1, "SortTop");
  EXPECT_EQ(cat->sortingOrder, 5) << "orders 1 and 2 were handed out, then three more";
  EXPECT_EQ(cat->GetGameObject()->GetComponent<SortingGroup>()->sortingOrder, 5);
  EXPECT_FLOAT_EQ(cat->RootTransform()->LocalPosition().z, -0.05f);
  EXPECT_STREQ(Record(0, 0).attribute("tr_order").value(), "5");

  world.Tap({3.2f, 0});  // the bubble's right edge, clear of the cat
  // The Clear handle tapped next belongs to the selected object, so the bubble must have been
  // selected first.
  ASSERT_EQ(world.Manager().nowFriend.Get(), bubble);
  TapHandle(2, "Clear");
  world.Frames(1);
  EXPECT_EQ(world.Placed(2), nullptr);
  EXPECT_EQ(world.Manager().nowFriend.Get(), nullptr);
  doc = world.SavedStage();
  EXPECT_TRUE(world.Records(doc, 5).empty());
  // A bubble is stored twice, as a placement in group 5 and as a text under its bubble item.
  // Deleting it has to remove both.
  EXPECT_EQ(doc.select_nodes("//BUBBLE_ITEM/TEXT[@tr_seq=2]").size(), 0u);
  EXPECT_EQ(world.Records(doc, 0).size(), 1u);
}

TEST_F(StageToolsTest, AReleaseActsOnlyWhenItsPressActed) {
  Friend* cat = world.Manager().CreateChar(0, 0);
  ASSERT_NE(cat, nullptr);
  Tools& tools = *cat->goTools->GetComponent<Tools>();
  const uint64_t writes = world.StageWrites();
  // The pointer over the item list while the handles hear the press.
  Input::QueuePointer(Input::PointerAction::Move, {540, 200});
  world.Frames(1);
  // Called directly, so that the handles hear a press which the pointer's place over the list
  // should make them ignore.
  tools.reverseButton->OnPointerDown();
  tools.sortingTopButton->OnPointerDown();
  // The pointer is on free ground again before the release, so only the ignored press can hold the
  // release back.
  Input::QueuePointer(Input::PointerAction::Move, {540, 1500});
  world.Frames(1);
  tools.reverseButton->OnPointerUp();
  tools.sortingTopButton->OnPointerUp();
  EXPECT_FALSE(cat->isReversed);
  EXPECT_EQ(cat->sortingOrder, 1);
  // Equal counts show that nothing was saved at all; matching values alone could also come from
  // writing the same record again.
  EXPECT_EQ(world.StageWrites(), writes);
  EXPECT_STREQ(Record(0, 0).attribute("is_reversed").value(), "False");
  EXPECT_STREQ(Record(0, 0).attribute("tr_order").value(), "1");
}

TEST_F(StageToolsTest, ANewBubbleShowsTheGreyPlaceholderAndStoresTheChosenColourAndSize) {
  // This preference holds the chosen text colour's index, which a new bubble takes into its record
  // as font_color 3.
  Preferences::SetInt(StringInfo::preferenceKeyList[4], 3);
  Friend* bubble = world.Manager().CreateBubble(5, 2, "Bubble_2");
  ASSERT_NE(bubble, nullptr);
  TMPObject& text = TextOf(*bubble);
  EXPECT_EQ(text.tmp_text->text, Localization::Get(StringInfo::defaultText));
  // Grey is for display only: the record below keeps the chosen colour while the placeholder
  // shows.
  EXPECT_EQ(text.tmp_text->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  doc = world.SavedStage();
  const pugi::xml_node record = doc.select_node("//BUBBLE_ITEM[@bubble_seq=2]/TEXT[@tr_seq=1]").node();
  // The placeholder is stored as if it were a text, so a later opening has to recognise it by
  // comparing.
  EXPECT_EQ(std::string(record.attribute("text").value()), Localization::Get(StringInfo::defaultText));
  EXPECT_STREQ(record.attribute("font_color").value(), "3");
  EXPECT_STREQ(record.attribute("font_size").value(), "60");
}

TEST_F(StageToolsTest, TypingShowsEveryFrameAndStoresOnceOnSubmitWhileCancelRestores) {
  Friend* bubble = world.Manager().CreateBubble(5, 0, "Bubble_0");
  ASSERT_NE(bubble, nullptr);
  TMPObject& text = TextOf(*bubble);
  world.Frames(2);
  // A tap on the text opens the keyboard (empty: the placeholder is no text).
  const Vec2 centre = text.col->GetTransform()->Position().XY();
  world.Tap(centre);
  ASSERT_TRUE(text.isOpen);
  auto keyboard = ScreenKeyboard::Current();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->Text(), "");
  // Counted after the keyboard is open, so the later difference covers typing and submitting only.
  const uint64_t writes = world.StageWrites();
  for (const char* piece : {"안녕", " ", "こんにちは"}) {
    keyboard->Type(piece);
    world.Frames(1);
  }
  EXPECT_EQ(text.tmp_text->text, "안녕 こんにちは") << "the label follows the typing";
  EXPECT_EQ(world.StageWrites(), writes) << "nothing is stored while typing";
  keyboard->Close(ScreenKeyboard::Status::Done);
  world.Frames(1);
  // Three pieces over three frames make a single write, caused by closing with Done.
  EXPECT_EQ(world.StageWrites(), writes + 1);
  doc = world.SavedStage();
  EXPECT_STREQ(doc.select_node("//TEXT[@tr_seq=1]").node().attribute("text").value(), "안녕 こんにちは");
  // A real text drops the placeholder's grey and takes the colour of its index, here 0.
  EXPECT_EQ(text.tmp_text->color, ObjectInfo::arrayTextColor[0]);

  // Open again, change it, cancel: the earlier text is back and the file unchanged.
  text.OpenKeyBoard();
  // The keyboard is fetched again after each opening. This time it starts with the stored text,
  // because that is no longer the placeholder.
  keyboard = ScreenKeyboard::Current();
  EXPECT_EQ(keyboard->Text(), "안녕 こんにちは");
  keyboard->SetText("something else");
  world.Frames(1);
  keyboard->Close(ScreenKeyboard::Status::Canceled);
  world.Frames(1);
  EXPECT_EQ(text.tmp_text->text, "안녕 こんにちは");
  // The cancelled text was on the label for a frame but never reached the file, so the count stays
  // at one more than before the typing.
  EXPECT_EQ(world.StageWrites(), writes + 1);

  // Spaces only: a single space, no placeholder; deleting them while typing keeps that state.
  text.OpenKeyBoard();
  ScreenKeyboard::Current()->SetText("   ");
  world.Frames(1);
  EXPECT_EQ(text.tmp_text->text, " ");
  ScreenKeyboard::Current()->SetText("");
  // The text was emptied in the same session that had shown only spaces, so the single space is
  // kept and stored.
  ScreenKeyboard::Current()->Close(ScreenKeyboard::Status::Done);
  world.Frames(1);
  EXPECT_EQ(text.tmp_text->text, " ");
  doc = world.SavedStage();
  EXPECT_STREQ(doc.select_node("//TEXT[@tr_seq=1]").node().attribute("text").value(), " ");
  // Everything deleted in a later edit: the placeholder again.
  text.OpenKeyBoard();
  ScreenKeyboard::Current()->SetText("");
  // Here the session began with the stored space and no spaces were typed in it. Emptying the text
  // now brings back the placeholder, unlike the case above.
  ScreenKeyboard::Current()->Close(ScreenKeyboard::Status::Done);
  world.Frames(1);
  EXPECT_EQ(text.tmp_text->text, Localization::Get(StringInfo::defaultText));
  EXPECT_EQ(text.tmp_text->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(StageToolsTest, LongTextIsCappedAndTheTapAreaStaysInsideTheTextArea) {
  Friend* bubble = world.Manager().CreateBubble(5, 0, "Bubble_0");
  ASSERT_NE(bubble, nullptr);
  TMPObject& text = TextOf(*bubble);
  text.OpenKeyBoard();
  std::string longText;
  // The letter takes three bytes in UTF-8, so 150 of them are 450 bytes. The cap of 100 counts
  // characters: 300 bytes remain, and a cap on bytes would have left 33 letters.
  for (int n = 0; n < 150; ++n) longText += "가";
  ScreenKeyboard::Current()->SetText(longText);
  ScreenKeyboard::Current()->Close(ScreenKeyboard::Status::Done);
  world.Frames(3);
  std::string expected;
  for (int n = 0; n < 100; ++n) expected += "가";
  EXPECT_EQ(text.tmp_text->text, expected);
  doc = world.SavedStage();
  EXPECT_EQ(std::string(doc.select_node("//TEXT[@tr_seq=1]").node().attribute("text").value()), expected);
  const Vec2 area = text.GetGameObject()->GetComponent<RectTransform>()->sizeDelta;
  // The text that fills the cap must not push the tap area beyond the rectangle laid out for it.
  EXPECT_LE(text.col->size.x, area.x);
  EXPECT_LE(text.col->size.y, area.y);

  text.OpenKeyBoard();
  ScreenKeyboard::Current()->SetText("a");
  ScreenKeyboard::Current()->Close(ScreenKeyboard::Status::Done);
  world.Frames(3);
  // A single narrow letter still gets a tap area of at least 10 each way, so it can be hit.
  EXPECT_GE(text.col->size.x, 10);
  EXPECT_GE(text.col->size.y, 10);
}

TEST_F(StageToolsTest, AStoredPlaceholderOfAnotherLanguageAndABadColourIndexShowAsNoText) {
  XMLManager& store = world.Store();
  const CharTr at(std::string(), std::string(), Vec3(0, 0, 0), 1, 1, false);
  // Written straight to the store and not through the screen. A bubble needs both records, its
  // placement in group 5 and its text, joined by the same tr_seq.
  ASSERT_TRUE(store.CreateOneMAINGROUPTr(5, 1, 0, at));
  Localization::SetLanguage("Korean");
  // Stores the Korean default text. With the language back at English, it no longer equals the
  // current placeholder and must be recognised as one from another language.
  ASSERT_TRUE(store.CreateOneBubbleMAIN(0, 1, Localization::Get(StringInfo::defaultText)));
  ASSERT_TRUE(store.CreateOneMAINGROUPTr(5, 2, 0, at));
  ASSERT_TRUE(store.CreateOneBubbleMAIN(0, 2, "hello"));
  // Replaces bubble 2's text record with one whose colour index, 99, is outside the colour table.
  BubbleText badColour("0", "2", "hello", 99, 60);
  ASSERT_TRUE(store.SaveOneMAIN_BUBBLE(badColour));
  Localization::SetLanguage("English");

  const uint64_t writes = world.StageWrites();
  // The stage was already open before the records were added, so it is opened again to build the
  // bubbles from the store.
  world.OpenStage();
  TMPObject& placeholder = TextOf(*world.Placed(1));
  EXPECT_EQ(placeholder.startState, TMPObject::StartState::isStart);
  // The placeholder is shown in the current language, while the file keeps the stored Korean text.
  EXPECT_EQ(placeholder.tmp_text->text, Localization::Get(StringInfo::defaultText));
  EXPECT_EQ(placeholder.tmp_text->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  TMPObject& hello = TextOf(*world.Placed(2));
  EXPECT_EQ(hello.tmp_text->color, ObjectInfo::arrayTextColor[0]) << "an index out of range counts as 0";
  EXPECT_EQ(world.StageWrites(), writes) << "the stored values are not rewritten";
  doc = world.SavedStage();
  // The fallback to colour 0 is for display only; the file still holds 99.
  EXPECT_STREQ(doc.select_node("//TEXT[@tr_seq=2]").node().attribute("font_color").value(), "99");
}

TEST_F(StageToolsTest, HoldingABubbleStillOpensTheKeyboardAndMovingFirstDoesNot) {
  Friend* bubble = world.Manager().CreateBubble(5, 0, "Bubble_0");
  ASSERT_NE(bubble, nullptr);
  TMPObject& text = TextOf(*bubble);
  world.PointerDown({0.3f, -0.8f});  // on the bubble, off its text
  // Moving 0.2 at once makes the gesture a drag, so the 30 frames of holding still that follow
  // must not open the keyboard.
  world.PointerMove({0.5f, -0.8f});
  world.Frames(30);
  world.PointerUp();
  EXPECT_FALSE(text.isOpen) << "a move before 0.3 s";
  EXPECT_TRUE(text.cantOpen);

  // A new press starts the hold afresh, so the block left by the drag no longer counts.
  world.PointerDown({0.5f, -0.8f});
  world.Frames(10);
  EXPECT_FALSE(text.isOpen);
  // The hold time runs out between the tenth and the twentieth frame. The keyboard opens while the
  // pointer is still down, not on its release.
  world.Frames(10);
  EXPECT_TRUE(text.isOpen);
  world.PointerUp();
}

}  // namespace
}  // namespace meow::test
