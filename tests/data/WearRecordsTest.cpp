/*
 * Exercises how the store builds, saves, lists, renames and removes characters, each a WEAR record
 * holding PART codes. Record -1 is the working one: SetMakedWEAR resets it to the defaults,
 * CreateOnePartMain_Negative adds a part to it, and SaveMakedWEAR stores it under a number from 0
 * up. LoadseqWEARToWEARNegative brings a saved character back to -1 for changing. Some tests start
 * a second store on the same files to see what was really written.
 */
#include <gtest/gtest.h>

#include "StartedStoreTest.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

using test::DataTestEnv;

class WearRecordsTest : public test::StartedStoreTest {
 protected:
  // Reads the codes straight from the XML nodes of main group 0 and not through the catalog, so
  // the result shows what is stored, in document order.
  std::vector<std::string> Codes(const SeqKey& wearSeq) {
    std::vector<std::string> codes;
    for (pugi::xml_node part : store.SelectWear(store.SelectGroup(store.nodeMAIN, 0), wearSeq).children("PART")) {
      codes.push_back(part.attribute("item_seq").value());
    }
    return codes;
  }
  // The same list taken from loaded part objects, so that both forms can be compared with one
  // expected vector.
  static std::vector<std::string> Codes(const std::vector<CharPartPtr>& parts) {
    std::vector<std::string> codes;
    for (const auto& part : parts) codes.push_back(part->charPartItem.seq);
    return codes;
  }
  // Resets the working record, adds the extra parts and saves it as a new character, returning its
  // number. A failed save gives -100, which no test expects as a number. EXPECT is used because
  // the fatal ASSERT macros need a function returning void.
  int NewCharacter(std::initializer_list<const char*> extra = {}) {
    EXPECT_TRUE(store.SetMakedWEAR());
    for (const char* code : extra) EXPECT_TRUE(store.CreateOnePartMain_Negative(code));
    return store.SaveMakedWEAR(false, 0).value_or(-100);
  }

  // The order counts, since the tests compare whole vectors: head, upper, lower, tail, foot.
  const std::vector<std::string> defaults{"012100", "010100", "030100", "002100", "032100"};
};

TEST_F(WearRecordsTest, PackagedMakingRecordIsTheDefaultCharacter) {
  EXPECT_EQ(Codes("-1"), defaults);
  EXPECT_TRUE(store.IsOneMAINWEARByWearSeq(-1));
  EXPECT_EQ(store.LoadMAIN_WEARname(-1), "");
}

TEST_F(WearRecordsTest, ResetLeavesTheFiveDefaultsHeadFirst) {
  // The extra part makes the record differ from the defaults, so the reset has something to
  // remove.
  ASSERT_TRUE(store.CreateOnePartMain_Negative("022001"));
  // Taken just before the reset, so the difference counts only the writes of that one call.
  const uint64_t writes = AtomicFile::WriteCount(store.gameDataPath);
  ASSERT_TRUE(store.SetMakedWEAR());
  EXPECT_EQ(AtomicFile::WriteCount(store.gameDataPath) - writes, 1u) << "the five parts go in with one write";
  EXPECT_EQ(Codes("-1"), defaults);
  EXPECT_EQ(Codes(store.listMakingPARTInit), defaults);
  const CharPart& head = *store.listMakingPARTInit.front();
  EXPECT_EQ(head.charPartItem.kind, KindType::CatHead);
  EXPECT_EQ(head.charPartItem.spNum, 100);
  EXPECT_EQ(head.screenX, 540);
  EXPECT_EQ(head.screenY, 700);
  EXPECT_EQ(store.listMakingPARTInit[4]->charPartItem.order, OrderType::Foot);
}

TEST_F(WearRecordsTest, NumbersStartAtZeroAndReuseTheFreedHighest) {
  EXPECT_EQ(NewCharacter(), 0);
  EXPECT_EQ(store.LoadMAIN_WEARname(0), "kitty");
  EXPECT_EQ(NewCharacter(), 1);
  EXPECT_EQ(NewCharacter(), 2);
  ASSERT_TRUE(store.RemoveOneMAIN_GROUP_WEAR(0, 2));
  EXPECT_FALSE(store.IsOneMAINWEARByWearSeq(2));
  EXPECT_EQ(NewCharacter(), 2);
  // Numbers 1 and 2 remain, so the next is 2 + 1 = 3 and the gap at 0 is not filled. Before that,
  // removing 2 left 1 as the highest and 2 was given again.
  ASSERT_TRUE(store.RemoveOneMAIN_GROUP_WEAR(0, 0));
  EXPECT_EQ(NewCharacter(), 3);  // only the highest number is given again
}

// Code 022001 has layer value 22, Glasses, so the removal takes that part out again and 012007 is
// appended after the five defaults. Saving with true and a number writes over that character; the
// final count of two shows that no third record was made.
TEST_F(WearRecordsTest, SavingAChangedCharacterKeepsNumberAndName) {
  NewCharacter();
  NewCharacter({"022001"});
  ASSERT_TRUE(store.SaveMAIN_WEARname("Nabi", 1));
  ASSERT_TRUE(store.LoadseqWEARToWEARNegative(1, -1));
  ASSERT_TRUE(store.RemovePartByPartKind(KindType::Glasses));
  ASSERT_TRUE(store.CreateOnePartMain_Negative("012007"));
  EXPECT_EQ(store.SaveMakedWEAR(true, 1), 1);
  EXPECT_EQ(store.LoadMAIN_WEARname(1), "Nabi");
  std::vector<std::string> expected = defaults;
  expected.push_back("012007");
  EXPECT_EQ(Codes(1), expected);
  ASSERT_TRUE(store.LoadAllMAIN_WEAR());
  EXPECT_EQ(store.listAllMainWEAR.size(), 2u);
}

// Two parts share layer value 23, FaceAcFront. A removal that stopped at the first match would
// leave 023002 behind, and one that went too far would take the glasses, 022001.
TEST_F(WearRecordsTest, RemovePartByPartKindRemovesEveryPartOfTheKind) {
  ASSERT_TRUE(store.CreateOnePartMain_Negative("023001"));
  ASSERT_TRUE(store.CreateOnePartMain_Negative("023002"));
  ASSERT_TRUE(store.CreateOnePartMain_Negative("022001"));
  EXPECT_TRUE(store.isPartByPartKind(KindType::FaceAcFront));
  ASSERT_TRUE(store.RemovePartByPartKind(KindType::FaceAcFront));
  EXPECT_FALSE(store.isPartByPartKind(KindType::FaceAcFront));
  EXPECT_TRUE(store.isPartByPartKind(KindType::Glasses));
  EXPECT_FALSE(store.isPartByPartKind(KindType::Gloves));
  std::vector<std::string> expected = defaults;
  expected.push_back("022001");
  EXPECT_EQ(Codes("-1"), expected);
}

TEST_F(WearRecordsTest, ListingNeverIncludesTheMakingRecord) {
  NewCharacter({"004001"});
  NewCharacter();
  ASSERT_TRUE(store.LoadAllMAIN_WEAR());
  ASSERT_EQ(store.listAllMainWEAR.size(), 2u);
  EXPECT_FALSE(store.listAllMainWEAR.count(-1));
  const auto& first = store.listAllMainWEAR.at(0);
  // Five defaults and the added 004001, which comes last because parts keep the order in which
  // they were added.
  ASSERT_EQ(first.size(), 6u);
  ASSERT_TRUE(first.back()->linkPart);  // parts come from the catalog with links resolved
  EXPECT_EQ(first.back()->linkPart->charPartItem.seq, "018001");

  ASSERT_TRUE(store.LoadOneMAIN_WEAR(0));
  EXPECT_EQ(Codes(store.listTmpCharPart).back(), "004001");
  ASSERT_TRUE(store.SetModifyWEAR("0"));
  EXPECT_EQ(Codes(store.listMakingPARTInit).size(), 6u);
}

// Adding a part does not check its code against the catalog; the unknown code only shows when the
// record is read.
TEST_F(WearRecordsTest, UnknownCodesMakeReadingFail) {
  ASSERT_TRUE(store.CreateOnePartMain_Negative("099099"));
  LogCapture log;
  EXPECT_FALSE(store.LoadOneMAIN_WEAR(-1));
  EXPECT_FALSE(store.SetModifyWEAR(-1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "099099"));
}

// One character whose record cannot be read (a part code the catalog no
// longer knows, a number that is not one) is left out with a log and kept in
// the file; the characters after it are still listed.
TEST_F(WearRecordsTest, ABadWearRecordIsSkippedAndTheRestListed) {
  // A null badPart or badNumber means that this side of the record is left alone.
  struct Case {
    const char* what;
    const char* badPart;
    const char* badNumber;
    const char* logged;
  };
  const Case cases[] = {
      {"unknown part code", "099099", nullptr, "099099"},
      {"wear number not a number", nullptr, "x1", "\"x1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(store.SetMakedWEAR());
    // After this the characters are 0, 1 and 2. The middle one is damaged, so a listing that
    // stopped at the bad record would miss 2.
    for (int i = 0; i < 3; ++i) NewCharacter({"022001"});
    pugi::xml_node middle = store.SelectWear(store.SelectGroup(store.nodeMAIN, 0), 1);
    if (c.badPart) middle.append_child("PART").append_attribute("item_seq").set_value(c.badPart);
    if (c.badNumber) middle.attribute("wear_seq").set_value(c.badNumber);
    ASSERT_TRUE(store.SaveData());
    // Kept to prove that the restart and the listing neither repair nor rewrite the file.
    const std::string saved = test::ReadText(env.Working("PomletData"));

    LogCapture log;
    // The reference holds until the next Restart(), which builds a new store in the same optional.
    DataStore& reopened = Restart();
    EXPECT_TRUE(reopened.LoadAllMAIN_WEAR());
    std::vector<int> listed;
    for (const auto& [number, parts] : reopened.listAllMainWEAR) listed.push_back(number);
    EXPECT_EQ(listed, (std::vector<int>{0, 2}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
    EXPECT_EQ(test::ReadText(env.Working("PomletData")), saved);

    // Empties the group so that the next case numbers from 0 again. With a damaged number there is
    // no record 1, and removing it is still expected to succeed.
    for (int n : {0, 1, 2}) EXPECT_TRUE(store.RemoveOneMAIN_GROUP_WEAR(0, n));
    if (c.badNumber) {
      pugi::xml_node group = store.SelectGroup(store.nodeMAIN, 0);
      // The record numbered "x1" cannot be reached by an integer, so it is found by its attribute
      // text and removed by hand.
      group.remove_child(group.find_child_by_attribute("WEAR", "wear_seq", c.badNumber));
      ASSERT_TRUE(store.SaveData());
    }
  }
}

TEST_F(WearRecordsTest, ChangesAreInTheFileAtOnce) {
  NewCharacter({"022001"});
  // The name holds characters that XML must escape, so it also checks that they come back
  // unchanged. No SaveData() is called: the changing calls write the file themselves.
  ASSERT_TRUE(store.SaveMAIN_WEARname("Mimi & <Co>", 0));
  DataTestEnv::MarkStarted();
  DataStore reopened;
  ASSERT_TRUE(DataTestEnv::Start(reopened));
  EXPECT_EQ(reopened.LoadMAIN_WEARname(0), "Mimi & <Co>");
  ASSERT_TRUE(reopened.LoadOneMAIN_WEAR(0));
  EXPECT_EQ(reopened.listTmpCharPart.size(), 6u);
}

}  // namespace
}  // namespace meow

namespace meow {
namespace {

TEST_F(WearRecordsTest, NamesOfCharactersAndSlotsAreCutToTwentyCodePoints) {
  NewCharacter({"022001"});
  // Six times three Hangul syllables and two kana make 20 code points but 60 bytes in UTF-8, so a
  // limit counted in bytes would fail here.
  const std::string twenty = "고양이고양이고양이고양이고양이고양이ねこ";  // 20 code points
  ASSERT_TRUE(store.SaveMAIN_WEARname(twenty + "はとても長い名前", 0));
  EXPECT_EQ(store.LoadMAIN_WEARname(0), twenty);
  ASSERT_TRUE(store.SaveMAIN_WEARname("Nabi", 0));
  EXPECT_EQ(store.LoadMAIN_WEARname(0), "Nabi");
  // The slot is filled first, then named.
  ASSERT_TRUE(store.SaveMainToSlotXML(2));
  ASSERT_TRUE(store.SaveSlotName(2, "A picnic by the river at noon"));
  EXPECT_EQ(store.LoadSlotName(2), "A picnic by the rive");
}

}  // namespace
}  // namespace meow
