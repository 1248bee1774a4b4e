/*
 * Checks the player's progress records and the bundle, collection and wheel data read through the
 * data store. Many tests save through the fixture's store and read the value again through the
 * store that Restart() returns, which shows that it reached the disk and not only memory. Records
 * are found by a sequence number, which several calls take either as an int or as text. Items are
 * named by a pair of kind and value, such as item_seq and 021001, and the later tests pin down how
 * a broad kind covers single items.
 */
#include <gtest/gtest.h>

#include <limits>

#include "StartedStoreTest.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

using ProgressRecordsTest = test::StartedStoreTest;

// Spending more than the balance is accepted and kept as a debt: 250 - 300 = -50, also after a
// restart.
TEST_F(ProgressRecordsTest, CoinsHaveNoLowerBound) {
  EXPECT_EQ(store.LoadUserCoins(0), 0);
  ASSERT_TRUE(store.SaveUserCoinsAdd(0, 250));
  ASSERT_TRUE(store.SaveUserCoinsReduce("0", 300));
  EXPECT_EQ(store.LoadUserCoins("0"), -50);
  EXPECT_EQ(Restart().LoadUserCoins(0), -50);
}

// Balances near the ends of the number range (an edited or restored file)
// stop at the cap instead of wrapping round.
TEST_F(ProgressRecordsTest, CoinsSaturateAtTheCap) {
  constexpr int cap = ProgressRecords::kCoinCap;
  constexpr int intMax = std::numeric_limits<int>::max();
  constexpr int intMin = std::numeric_limits<int>::min();
  struct Case {
    const char* stored;
    bool reduce;
    int amount;
    int expected;
  };
  // The cap holds on both sides of zero, for the stored value as well as for the result. Plain int
  // arithmetic would overflow in several rows: 2147483647 + 1 does not fit, and taking away the
  // lowest int from 10 means adding 2147483648. The last two rows show that ordinary sums are left
  // alone.
  const Case cases[] = {
      {"999999990", false, 100, cap},      {"2147483647", false, 1, cap},
      {"2147483647", false, intMax, cap},  {"-2147483648", false, -1, -cap},
      {"5", false, intMin, -cap},          {"-999999999", true, intMax, -cap},
      {"-2147483648", true, 1, -cap},      {"10", true, intMin, cap},
      {"100", false, 23, 123},             {"100", true, 130, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + (c.reduce ? " - " : " + ") + std::to_string(c.amount));
    // The balance is put straight into the document in memory, since the save calls would cap it
    // before the case could use it.
    store.SelectNode(store.nodeCoins, "HaveCoins", "coin_seq", 0).attribute("have").set_value(c.stored);
    ASSERT_TRUE(c.reduce ? store.SaveUserCoinsReduce(0, c.amount) : store.SaveUserCoinsAdd(0, c.amount));
    EXPECT_EQ(store.LoadUserCoins(0), c.expected);
  }
  // This is the result of the last case, 100 - 130, so a case added after it changes the expected
  // value.
  EXPECT_EQ(Restart().LoadUserCoins(0), -30);
}

// Reading a missing entry gives 0, the same as an empty balance. Only the failed save and the
// logged error tell the two apart, and the file must stay the same byte for byte.
TEST_F(ProgressRecordsTest, MissingCoinEntryFailsWithoutWriting) {
  LogCapture log;
  const std::string before = test::ReadText(env.Working("User"));
  EXPECT_FALSE(store.SaveUserCoinsAdd(1, 10));
  EXPECT_EQ(store.LoadUserCoins(1), 0);
  EXPECT_EQ(test::ReadText(env.Working("User")), before);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "coin_seq 1"));
}

TEST_F(ProgressRecordsTest, DatesAndDayCount) {
  EXPECT_EQ(store.LoadUserDateTime("FirstDateTime"), "");
  ASSERT_TRUE(store.SaveUserDateTime("PrevDateTime", "2026-12-23 17:00:00"));
  ASSERT_TRUE(store.SaveUserDayCount(4));
  DataStore& again = Restart();
  EXPECT_EQ(again.LoadUserDateTime("PrevDateTime"), "2026-12-23 17:00:00");
  EXPECT_EQ(again.LoadUserDayCount(), 4);
  LogCapture log;
  // Coins is not a date record, so the name is refused even though the user data has coins.
  EXPECT_FALSE(store.SaveUserDateTime("Coins", "x"));
  EXPECT_EQ(store.LoadUserDateTime("NoSuchTime"), "");
}

// Ids are compared as numbers, so 2, "2" and "002" are one bundle. Recording it again succeeds
// without adding an entry, and the list keeps the order of first recording instead of sorting.
TEST_F(ProgressRecordsTest, BundlesAreRecordedOnce) {
  ASSERT_TRUE(store.SaveStoreBundleOne(2));
  ASSERT_TRUE(store.SaveStoreBundleOne("2"));
  ASSERT_TRUE(store.SaveStoreBundleOne("002"));
  ASSERT_TRUE(store.SaveStoreBundleOne(0));
  EXPECT_EQ(store.LoadStoreBundleList(), (std::vector<int>{2, 0}));
  EXPECT_EQ(Restart().LoadStoreBundleList(), (std::vector<int>{2, 0}));
}

TEST_F(ProgressRecordsTest, CollectionProgress) {
  EXPECT_EQ(store.SelectAllUserCollections().size(), 3u);
  ASSERT_TRUE(store.SaveCollectionIsOn(1, true));
  ASSERT_TRUE(store.SaveCollectionIsClear("1", true));
  ASSERT_TRUE(store.SaveCollectionLevelUp(1));
  ASSERT_TRUE(store.SaveCollectionLevelUp(1));
  EXPECT_FALSE(store.SaveCollectionLevelUp(9));
  EXPECT_STREQ(store.SelectOneUserCollections(1).attribute("is_on").value(), "True");

  const auto sets = Restart().LoadAllCollections();
  ASSERT_EQ(sets.size(), 3u);
  const CollectionSet& first = sets.at(0);
  EXPECT_FALSE(first.isOn);
  // levelMax is the highest level index, not a count: two entries in colUHSeq give 1, and a set
  // without levels gives -1.
  EXPECT_EQ(first.levelMax, 1);
  EXPECT_EQ(first.colUHSeq, (std::vector<UserHave>{{"object1_seq", "Obj1_1"}, {"object1_seq", "Obj1_3"}}));
  // Requirements are looked up by the item collected at a level, not by the level number. Obj1_3
  // is the second entry of colUHSeq, so these are the needs of level 1.
  EXPECT_EQ(first.requireUHSeq.at({"object1_seq", "Obj1_3"}),
            (std::vector<UserHave>{{"eyes_seq", "017"}, {"item_seq", "022001"}}));
  EXPECT_EQ(first.rewardSeq, (UserHave{"text_seq", "Text_1"}));
  const CollectionSet& second = sets.at(1);
  EXPECT_TRUE(second.isOn);
  EXPECT_TRUE(second.isClear);
  // Two level-ups give 2 although this set has a single level: saving does not hold the level to
  // levelMax. CheckCanGetThisLevel is what turns down a level past the end.
  EXPECT_EQ(second.level, 2);
  EXPECT_EQ(sets.at(2).levelMax, -1);
}

TEST_F(ProgressRecordsTest, AUserFileWithFewerCollectionRecordsGetsDefaultOnesSaved) {
  // An older user file: only the first record is there.
  pugi::xml_node records = store.SelectAllUserCollections().front().parent();
  while (records.last_child() != records.first_child()) records.remove_child(records.last_child());
  // The records were removed only in memory; this save writes the shortened document, so the file
  // lacks them too.
  ASSERT_TRUE(store.SaveCollectionIsOn(0, true));
  LogCapture log;
  // Loading also writes here: it adds a default record for each collection that has none and saves
  // them, while the record already present keeps its values.
  const auto sets = store.LoadAllCollections();
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_TRUE(sets.at(0).isOn);
  for (int seq : {1, 2}) {
    EXPECT_FALSE(sets.at(seq).isOn);
    EXPECT_FALSE(sets.at(seq).isClear);
    EXPECT_EQ(sets.at(seq).level, 0);
  }
  EXPECT_EQ(sets.at(2).rewardSeq, (UserHave{"item_seq", "007001"}));
  // The added records are on disk, so the collection writes find them.
  DataStore& again = Restart();
  EXPECT_EQ(again.SelectAllUserCollections().size(), 3u);
  EXPECT_TRUE(again.SaveCollectionLevelUp(2));
  EXPECT_EQ(again.LoadAllCollections().at(2).level, 1);
}

TEST_F(ProgressRecordsTest, ACollectionLevelClearsOnlyWhenItExistsAndEveryRequiredItemIsOwned) {
  std::map<int, CollectionSet> sets = store.LoadAllCollections();
  CollectionSet first = sets.at(0);  // level 0 needs Obj1_2; level 1 needs eyes 017 and 022001
  CollectionSet second = sets.at(1);  // one level with no required items
  struct Case {
    const char* name;
    const CollectionSet* set;
    int level;
    bool ownRequired;
    bool clears;
  };
  // Valid levels run from 0 to levelMax inclusive, and outside that range owning everything does
  // not help. An empty requirement list counts as met, so the second set clears with nothing
  // owned.
  const Case cases[] = {
      {"first level, required item missing", &first, 0, false, false},
      {"first level, required item owned", &first, 0, true, true},
      {"last level (level == levelMax), all owned", &first, 1, true, true},
      {"past the last level", &first, 2, true, false},
      {"negative level from a damaged record", &first, -1, true, false},
      {"a level that requires nothing", &second, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new environment for each case keeps items granted in one from being owned in the next. It
    // is declared before the store, so it is destroyed after it.
    test::DataTestEnv fresh;
    DataStore owned;
    ASSERT_TRUE(test::DataTestEnv::Start(owned));
    if (c.ownRequired) {
      owned.AddUserHaveItem("object1_seq", "Obj1_2");
      owned.AddUserHaveItem("eyes_seq", "017");
      owned.AddUserHaveItem("item_seq", "022001");
    }
    // The level is changed on a copy, because several cases point to the same set.
    CollectionSet set = *c.set;
    set.level = c.level;
    EXPECT_EQ(set.CheckCanGetThisLevel(owned), c.clears);
  }
}

TEST_F(ProgressRecordsTest, StoreBundles) {
  EXPECT_EQ(store.LoadBundleCoin(1), 500);
  EXPECT_EQ(store.LoadBundleCash("0"), 1200);
  EXPECT_EQ(store.LoadBundleProductId(2), "faces");
  EXPECT_TRUE(store.LoadBundleRmAd(0));
  EXPECT_FALSE(store.LoadBundleRmWaterMark(0));
  EXPECT_TRUE(store.LoadBundleRmWaterMark(2));
  EXPECT_EQ(store.LoadAllBundleItem(1), (std::vector<UserHave>{{"order_seq", "021"}}));
  EXPECT_TRUE(store.LoadAllBundleItem(7).empty());
  LogCapture log;
  // An unknown bundle grants nothing: no items, no ad removal and no coins.
  EXPECT_FALSE(store.LoadBundleRmAd(7));
  EXPECT_EQ(store.LoadBundleCoin(7), 0);
}

TEST_F(ProgressRecordsTest, BundleOfferingAnItem) {
  struct Case {
    const char* seqName;
    const char* itemSeq;
    int bundle;
  };
  // The first three digits of an item code are its order and the last three its number. 021001
  // fits both bundle 1, by order 021, and bundle 2, by hair 001, and the expected answer is bundle
  // 1. -1 means that no bundle offers the item.
  const Case cases[] = {
      {"item_seq", "021001", 1},       // order_seq 021 covers every 021 part
      {"item_seq", "021555", 1},
      {"item_seq", "013017", 2},       // eyes_seq 017 covers both eye orders
      {"item_seq", "014017", 2},
      {"item_seq", "015017", -1},      // not an eye order
      {"item_seq", "013018", -1},
      {"item_seq", "004001", 2},       // hair_seq 001 covers the three hair orders
      {"item_seq", "018001", 2},
      {"item_seq", "004002", -1},
      {"object1_seq", "Obj1_2", 2},    // plain record
      {"object1_seq", "Obj1_3", -1},
      {"order_seq", "021", 1},
      {"eyes_seq", "017", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store.SelectBundleByItemSeq(c.seqName, c.itemSeq), c.bundle) << c.seqName << " " << c.itemSeq;
  }
}

// The seq_name attribute tells which kind a record is, and that decides how it is matched. An
// order record compares only the order part of an item code, while eyes and hair records need a
// fitting order and the same number: hair 003 takes 021003, but not 018004 (other number) or
// 019003 (not a hair order). Equal values of different kinds do not match, as bg_seq 021 shows.
TEST_F(ProgressRecordsTest, NodeMatchingRules) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<a><r seq_name=\"order_seq\" order_seq=\"021\"/><r seq_name=\"eyes_seq\" "
                              "eyes_seq=\"017\"/><r seq_name=\"hair_seq\" hair_seq=\"003\"/></a>"));
  pugi::xml_node order = doc.first_child().child("r");
  pugi::xml_node eyes = order.next_sibling();
  pugi::xml_node hair = eyes.next_sibling();
  EXPECT_TRUE(ProgressRecords::CheckNodeIsItem(order, "item_seq", "021100"));
  EXPECT_FALSE(ProgressRecords::CheckNodeIsItem(order, "item_seq", "022100"));
  EXPECT_TRUE(ProgressRecords::CheckNodeIsItem(order, "order_seq", "021"));
  EXPECT_FALSE(ProgressRecords::CheckNodeIsItem(order, "bg_seq", "021"));
  EXPECT_TRUE(ProgressRecords::CheckNodeIsItem(eyes, "item_seq", "013017"));
  EXPECT_TRUE(ProgressRecords::CheckNodeIsItem(eyes, "item_seq", "014017"));
  EXPECT_FALSE(ProgressRecords::CheckNodeIsItem(eyes, "item_seq", "012017"));
  EXPECT_TRUE(ProgressRecords::CheckNodeIsItem(hair, "item_seq", "021003"));
  EXPECT_TRUE(ProgressRecords::CheckNodeIsItem(hair, "item_seq", "004003"));
  EXPECT_FALSE(ProgressRecords::CheckNodeIsItem(hair, "item_seq", "018004"));
  EXPECT_FALSE(ProgressRecords::CheckNodeIsItem(hair, "item_seq", "019003"));
}

// The pool mixes kinds of items, and comparing vectors makes their order part of the check.
TEST_F(ProgressRecordsTest, WheelPool) {
  EXPECT_EQ(store.LoadAllWheelItemSeed(),
            (std::vector<UserHave>{{"item_seq", "021001"}, {"text_seq", "Text_1"}}));
}

}  // namespace
}  // namespace meow
