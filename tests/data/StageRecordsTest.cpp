/*
 * Checks how the store keeps the records of the stage and of its saved slots: transforms, bubble
 * texts and whole copies of the stage. Tests change the store through its methods and then mostly
 * read the result with a restarted store, which shows what reached the file. Loading methods fill
 * shared lists in the store, such as listMAIN_ObjTr, so a result must be looked at before the next
 * load. Some tests make file steps fail on purpose to see what a broken save leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "StartedStoreTest.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Localization.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

class StageRecordsTest : public test::StartedStoreTest {
 protected:
  // Scale 1.25, order 3 and the flip are fixed and expected by the tests below. The z of 9 is
  // there to show that it is not kept.
  void Place(int group, int trSeq, int usedSeq, float x = 1.5f, float y = -2.25f) {
    ASSERT_TRUE(store.CreateOneMAINGROUPTr(group, trSeq, usedSeq, CharTr("", "", Vec3(x, y, 9), 1.25f, 3, true)));
  }
  // Slot numbers in the order of the document, which is not sorted by number.
  std::vector<std::string> SlotOrder() {
    std::vector<std::string> slots;
    for (pugi::xml_node slot : store.nodeALL_SLOT.children("SLOT")) slots.push_back(slot.attribute("slot_seq").value());
    return slots;
  }
};

TEST_F(StageRecordsTest, TransformRecordsRoundTripThroughTheFile) {
  Place(2, 1, 3);
  // Neither 0.1 nor 123456.789 is exact as a float, so the written text needs enough digits to
  // give the same float again.
  Place(2, 2, 1, 0.1f, 123456.789f);
  DataStore& again = Restart();
  ASSERT_TRUE(again.LoadAllMAINGROUPTr(2));
  ASSERT_EQ(again.listMAIN_ObjTr.size(), 2u);
  const CharTr& first = again.listMAIN_ObjTr[0];
  EXPECT_EQ(first.trSeq, "1");
  EXPECT_EQ(first.usedSeq, "3");
  EXPECT_EQ(first.position.x, 1.5f);
  EXPECT_EQ(first.position.y, -2.25f);
  // Depth is not part of the record: 9 went in and 0 comes out.
  EXPECT_EQ(first.position.z, 0);
  EXPECT_EQ(first.scale, 1.25f);
  EXPECT_EQ(first.order, 3);
  EXPECT_TRUE(first.isReversed);
  EXPECT_EQ(again.listMAIN_ObjTr[1].position.x, 0.1f);
  EXPECT_EQ(again.listMAIN_ObjTr[1].position.y, 123456.789f);
}

// The values run from the smallest normal float to three billion, where usual formatting would
// switch to an exponent. XPath 1.0 numbers have no exponent, so such a text would not be found by
// a query.
TEST_F(StageRecordsTest, FloatsAreWrittenFixedAndReadBackExactly) {
  Place(3, 1, 1);
  const float values[] = {1e-7f, 3.0e9f, -0.0001234f, std::numeric_limits<float>::min(), 1.0f / 3.0f, 98765.4321f};
  for (float value : values) {
    ASSERT_TRUE(store.SetOneMAINGROUPTrByTrSeq(3, 1, "position_x", value));
    const std::string text = store.SelectOneMAINGTOUPTrByTrSeq(3, 1).attribute("position_x").value();
    EXPECT_EQ(text.find_first_of("eE,"), std::string::npos) << text;
    // The first store stays in use after a restart, so each turn writes with it and reads with a
    // new one.
    ASSERT_TRUE(Restart().LoadAllMAINGROUPTr(3));
    EXPECT_EQ(restarted->listMAIN_ObjTr.at(0).position.x, value) << text;
    // XPath reads the text as the same number.
    EXPECT_TRUE(store.nodeMAIN.select_node(("ITEM_GROUP/TR_CHAR/TR[@position_x=" + text + "]").c_str()));
  }
}

// Both ways in are covered: changing a value and creating a record. A refused change must keep the
// old scale of 1.25, and a refused creation must not leave record 2 behind.
TEST_F(StageRecordsTest, NonFiniteFloatsAreRefusedSoTheGroupStaysReadable) {
  Place(3, 1, 1);
  LogCapture log;
  EXPECT_FALSE(store.SetOneMAINGROUPTrByTrSeq(3, 1, "scale", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(store.SetOneMAINGROUPTrByTrSeq(3, 1, "position_y", std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(store.CreateOneMAINGROUPTr(3, 2, 1, CharTr("", "", Vec3(std::nanf(""), 0, 0), 1, 0, false)));
  ASSERT_TRUE(Restart().LoadAllMAINGROUPTr(3));
  ASSERT_EQ(restarted->listMAIN_ObjTr.size(), 1u);
  EXPECT_EQ(restarted->listMAIN_ObjTr[0].scale, 1.25f);
}

// One transform record that cannot be read is left out with a log and kept
// in the file; the rest of its group still loads.
TEST_F(StageRecordsTest, ABadTransformRecordIsSkippedAndTheGroupLoads) {
  struct Case {
    const char* attribute;
    const char* value;
  };
  const Case cases[] = {{"position_x", "left"}, {"scale", ""}, {"tr_order", "1.5"}, {"is_reversed", "maybe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attribute) + "=" + c.value);
    // Each case starts from three good records, 0 to 2, and spoils the middle one, so loading has
    // to go on past it.
    ASSERT_TRUE(store.RemoveAllMAINGROUPTr(3));
    for (int tr = 0; tr < 3; ++tr) Place(3, tr, 7);
    // The text form of the setter stores what it is given, so it can write a value that the loader
    // cannot read.
    ASSERT_TRUE(store.SetOneMAINGROUPTrByTrSeq(3, 1, c.attribute, std::string_view(c.value)));
    const std::string saved = test::ReadText(env.Working("PomletData"));

    LogCapture log;
    ASSERT_TRUE(Restart().LoadAllMAINGROUPTr(3));
    std::vector<std::string> loaded;
    for (const CharTr& tr : restarted->listMAIN_ObjTr) loaded.push_back(tr.trSeq);
    EXPECT_EQ(loaded, (std::vector<std::string>{"0", "2"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "transform record 1 cannot be read"));
    // Loading must not write: the unreadable record stays in the file exactly as it was.
    EXPECT_EQ(test::ReadText(env.Working("PomletData")), saved);
  }
}

// The record number is given once as text and otherwise as a number, and the values as bool, int,
// float and text, so each form of the setter is used.
TEST_F(StageRecordsTest, OneAttributeAtATime) {
  Place(4, 7, 1);
  ASSERT_TRUE(store.SetOneMAINGROUPTrByTrSeq(4, "7", "is_reversed", false));
  ASSERT_TRUE(store.SetOneMAINGROUPTrByTrSeq(4, 7, "tr_order", 12));
  ASSERT_TRUE(store.SetOneMAINGROUPTrByTrSeq(4, 7, "scale", 0.5f));
  ASSERT_TRUE(store.SetOneMAINGROUPTrByTrSeq(4, 7, "used_seq", "-1"));
  ASSERT_TRUE(Restart().LoadAllMAINGROUPTr(4));
  const CharTr& tr = restarted->listMAIN_ObjTr.at(0);
  EXPECT_FALSE(tr.isReversed);
  EXPECT_EQ(tr.order, 12);
  EXPECT_EQ(tr.scale, 0.5f);
  EXPECT_EQ(tr.usedSeq, "-1");
  LogCapture log;
  // An attribute name that no transform has is refused, and so is a change to record 8, which is
  // not there; neither creates anything.
  EXPECT_FALSE(store.SetOneMAINGROUPTrByTrSeq(4, 7, "onclick", "x"));
  EXPECT_FALSE(store.SetOneMAINGROUPTrByTrSeq(4, 8, "scale", 1.0f));
  EXPECT_TRUE(store.IsOneMAINGROUPTrByTrSeq(4, 7));
  // A tr_seq is looked up within its group: 7 exists in group 4 and not in group 2.
  EXPECT_FALSE(store.IsOneMAINGROUPTrByTrSeq(2, 7));
}

TEST_F(StageRecordsTest, CopiesOfOneCharacter) {
  Place(0, 1, 4);
  Place(0, 2, 5);
  Place(0, 3, 4);
  ASSERT_TRUE(store.SelectSomeMAINGROUPTrByUsedSeq(0, "4"));
  // The list holds the tr_seq of the records whose used_seq is 4, in stage order, and not the
  // used_seq itself.
  EXPECT_EQ(store.listTmpTrSeq, (std::vector<int>{1, 3}));
  ASSERT_TRUE(store.RemoveOneMAINGROUPTrByTrSeq(0, 1));
  ASSERT_TRUE(store.RemoveOneMAINGROUPTrByTrSeq(0, 99));  // nothing to remove, still saved
  ASSERT_TRUE(store.LoadAllMAINGROUPTr(0));
  EXPECT_EQ(store.listMAIN_ObjTr.size(), 2u);
}

// A bubble style is shared by its transforms: style 3 has texts for transforms 1 and 2, style 4
// has one for transform 3. The texts live beside the transforms in group 5, so removing a
// transform has to remove its text too.
TEST_F(StageRecordsTest, BubbleTexts) {
  Localization::LoadSheet("key,Korean,English,Japanese\nTexts.TOUCH,터치,Touch,タッチ\n");
  Localization::SetLanguage("English");
  Place(5, 1, 3);
  Place(5, 2, 3);
  Place(5, 3, 4);
  ASSERT_TRUE(store.CreateOneBubbleMAIN(3, 1, "Touch"));
  ASSERT_TRUE(store.CreateOneBubbleMAIN(3, 2, "Touch"));
  ASSERT_TRUE(store.CreateOneBubbleMAIN(4, 3, "Touch"));

  ASSERT_TRUE(store.LoadOneMAIN_BUBBLE(3));
  ASSERT_EQ(store.dicTmpBubble.size(), 2u);
  // The map is keyed by tr_seq as text. This takes a copy, so the edits below reach the store only
  // through the save.
  BubbleText text = store.dicTmpBubble.at("2");
  EXPECT_TRUE(text.isStart);
  EXPECT_EQ(text.bubbleSeq, "3");
  // Quotes and the less-than sign must be escaped in XML and come back unchanged.
  text.text = "안녕 \"cat\" <3";
  text.fontColor = 5;
  text.fontSize = 40;
  ASSERT_TRUE(store.SaveOneMAIN_BUBBLE(text));

  DataStore& again = Restart();
  ASSERT_TRUE(again.LoadOneMAIN_BUBBLE("3"));
  const BubbleText& saved = again.dicTmpBubble.at("2");
  EXPECT_EQ(saved.text, "안녕 \"cat\" <3");
  EXPECT_EQ(saved.fontColor, 5);
  EXPECT_EQ(saved.fontSize, 40);
  // The start flag is true for the untouched Touch text and for an empty one, and false once
  // another text has been saved.
  EXPECT_FALSE(saved.isStart);
  EXPECT_TRUE(BubbleText("3", "9", "", 0, 0).isStart);

  // Removing one of two keeps the style; removing the last removes it.
  ASSERT_TRUE(store.RemoveOneMAINGROUPTrByTrSeq(5, 1));
  ASSERT_TRUE(store.LoadOneMAIN_BUBBLE(3));
  EXPECT_EQ(store.dicTmpBubble.size(), 1u);
  ASSERT_TRUE(store.RemoveOneMAINGROUPTrByTrSeq(5, 3));
  EXPECT_FALSE(store.SelectNode(store.SelectGroup(store.nodeMAIN, 5), "BUBBLE_ITEM", "bubble_seq", 4));
  EXPECT_TRUE(store.SelectNode(store.SelectGroup(store.nodeMAIN, 5), "BUBBLE_ITEM", "bubble_seq", 3));

  // Clearing the group removes every transform and every text.
  ASSERT_TRUE(store.RemoveAllMAINGROUPTr(5));
  ASSERT_TRUE(store.LoadAllMAINGROUPTr(5));
  EXPECT_TRUE(store.listMAIN_ObjTr.empty());
  EXPECT_FALSE(store.SelectGroup(store.nodeMAIN, 5).child("BUBBLE_ITEM"));
}

// Saving to a used slot replaces it and puts it last: after 4, 1, 4 the order is 1, 4.
TEST_F(StageRecordsTest, SlotSavedTwiceStaysOneAtTheEnd) {
  ASSERT_TRUE(store.SaveMainToSlotXML(4));
  ASSERT_TRUE(store.SaveMainToSlotXML(1));
  ASSERT_TRUE(store.SaveMainToSlotXML(4));
  EXPECT_EQ(SlotOrder(), (std::vector<std::string>{"1", "4"}));
  // The default name counts from one, so slot 4 is called Slot 5. Saving the stage over the slot
  // brings this name back in place of a chosen one.
  EXPECT_EQ(store.LoadSlotName(4), "Slot 5");
  ASSERT_TRUE(store.SaveSlotName(4, "Picnic"));
  EXPECT_EQ(Restart().LoadSlotName(4), "Picnic");
  ASSERT_TRUE(store.SaveMainToSlotXML(4));
  EXPECT_EQ(store.LoadSlotName(4), "Slot 5");
}

// After the slot is saved the stage gains character 1 and a transform in group 0 and loses the
// record in group 1. Loading the slot has to reverse all three, not merely add what is missing.
TEST_F(StageRecordsTest, LoadingASlotBringsBackItsStageAndCharacters) {
  ASSERT_TRUE(store.SetMakedWEAR());
  ASSERT_EQ(store.SaveMakedWEAR(false, 0), 0);
  Place(0, 1, 0);
  Place(1, 0, 2);
  ASSERT_TRUE(store.SaveMainToSlotXML(2));

  ASSERT_EQ(store.SaveMakedWEAR(false, 0), 1);  // made after the slot
  Place(0, 2, 1);
  ASSERT_TRUE(store.RemoveOneMAINGROUPTrByTrSeq(1, 0));

  // The slot still has the record just removed from the stage, so this must look in the slot and
  // not at the stage.
  EXPECT_TRUE(store.IsOneSLOTGROUPTrByTrSeq(2, 1, 0));
  ASSERT_TRUE(store.LoadAllSLOTGROUPTr(2, 0));
  // Loading from a slot fills the same list as loading from the stage, and so replaces what the
  // list held.
  EXPECT_EQ(store.listMAIN_ObjTr.size(), 1u);
  ASSERT_TRUE(store.LoadOneSLOTCharWearXML(2, 0));
  EXPECT_EQ(store.listTmpCharPart.size(), 5u);

  ASSERT_TRUE(store.LoadSlotToMain(2));
  DataStore& again = Restart();
  EXPECT_FALSE(again.IsOneMAINWEARByWearSeq(1));
  EXPECT_TRUE(again.IsOneMAINWEARByWearSeq(0));
  EXPECT_TRUE(again.IsOneMAINGROUPTrByTrSeq(1, 0));
  ASSERT_TRUE(again.LoadAllMAINGROUPTr(0));
  EXPECT_EQ(again.listMAIN_ObjTr.size(), 1u);
  EXPECT_TRUE(again.isSelectSlot(2));  // the slot itself stays
}

TEST_F(StageRecordsTest, MissingSlots) {
  EXPECT_FALSE(store.LoadSlotToMain(6));
  EXPECT_FALSE(store.isSelectSlot(6));
  // Removing a slot that is not there counts as success, while loading or renaming one fails.
  ASSERT_TRUE(store.RemoveOneSlotXML(6));
  ASSERT_TRUE(store.SaveMainToSlotXML(6));
  ASSERT_TRUE(store.RemoveOneSlotXML("6"));
  EXPECT_TRUE(SlotOrder().empty());
  LogCapture log;
  EXPECT_FALSE(store.SaveSlotName(6, "x"));
  // Slot numbers may be text, as with "6" above, but the text must be a number.
  EXPECT_FALSE(store.SaveMainToSlotXML("six"));
}

// The slot is saved with one record and overwritten with two, so the count read at the end tells
// the old contents from the new.
TEST_F(StageRecordsTest, OverwritingASlotWritesTheFileOnce) {
  Place(2, 1, 3);
  ASSERT_TRUE(store.SaveMainToSlotXML(4));
  Place(2, 2, 5);
  // One save writes the file, then keeps what it replaced as the last good
  // copy; every write after those two fails: an overwrite that saved the
  // removal first would leave the file without slot 4.
  int writes = 0;
  AtomicFile::SetFaultInjector([&writes](AtomicFile::Step step) {
    // Because of the order of the test, only Rename steps are counted. The first two give false
    // and go through; a third would give true and fail.
    return step == AtomicFile::Step::Rename && ++writes > 2;
  });
  const bool saved = store.SaveMainToSlotXML(4);
  // The injector holds a reference to the local counter and would also affect later writes, so it
  // is taken out before the checks, which could leave the test early.
  AtomicFile::SetFaultInjector(nullptr);
  EXPECT_TRUE(saved);
  EXPECT_EQ(writes, 2);
  ASSERT_TRUE(Restart().LoadAllSLOTGROUPTr(4, 2));
  EXPECT_EQ(restarted->listMAIN_ObjTr.size(), 2u);
}

TEST_F(StageRecordsTest, AFailedOverwriteKeepsTheOldSlotInTheFile) {
  Place(2, 1, 3);
  ASSERT_TRUE(store.SaveMainToSlotXML(4));
  Place(2, 2, 5);
  LogCapture log;
  // Fails each Write step, so the new contents cannot reach the file.
  AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::Write; });
  const bool saved = store.SaveMainToSlotXML(4);
  AtomicFile::SetFaultInjector(nullptr);
  EXPECT_FALSE(saved);
  // One record and not two: the file still has the slot as first saved.
  ASSERT_TRUE(Restart().LoadAllSLOTGROUPTr(4, 2));
  EXPECT_EQ(restarted->listMAIN_ObjTr.size(), 1u);
}

TEST_F(StageRecordsTest, ASlotMissingStageGroupsIsNotLoaded) {
  Place(2, 1, 3);
  ASSERT_TRUE(store.SaveMainToSlotXML(0));
  ASSERT_TRUE(store.SaveMainToSlotXML(1));
  ASSERT_TRUE(store.SaveMainToSlotXML(2));
  // Slot 0 loses a group, slot 1 a transform list, slot 2 gains a second group 3.
  pugi::xml_node slot0 = store.SelectSlot(0);
  // The slots are spoiled directly in the store's tree, as the node handles refer to the tree
  // itself and not to a copy.
  slot0.remove_child(store.SelectGroup(slot0, 4));
  pugi::xml_node slot1 = store.SelectSlot(1);
  store.SelectGroup(slot1, 6).remove_child("TR_CHAR");
  pugi::xml_node slot2 = store.SelectSlot(2);
  slot2.append_copy(store.SelectGroup(slot2, 3));
  // Placed after the three saves, so this record is in none of the slots. It would vanish if a
  // refused load had replaced the stage, even in part.
  Place(3, 2, 1);
  LogCapture log;
  for (int slot : {0, 1, 2}) {
    EXPECT_FALSE(store.IsSlotWhole(slot)) << slot;
    EXPECT_FALSE(store.LoadSlotToMain(slot)) << slot;
    EXPECT_TRUE(store.IsOneMAINGROUPTrByTrSeq(3, 2)) << slot;  // the stage is unchanged
  }
  // A slot that was not saved is not whole either, while a fresh save of the current stage is.
  EXPECT_FALSE(store.IsSlotWhole(7));
  ASSERT_TRUE(store.SaveMainToSlotXML(3));
  EXPECT_TRUE(store.IsSlotWhole(3));
}

}  // namespace
}  // namespace meow
