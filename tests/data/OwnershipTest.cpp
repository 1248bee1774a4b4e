/*
 * Tests which items count as the player's. CheckIsHave answers from the catalogs and their tabs as
 * well as from owned records, while IsUserHaveItem looks at the records alone. AddUserHaveItem
 * adds a record and saves it, so a second store started on the same folders can read it back. The
 * tests also cover advert pieces, the log lines for missing items, the names accepted for record
 * tables and the purchase flags.
 */
#include <gtest/gtest.h>

#include "StartedStoreTest.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

using test::DataTestEnv;

using OwnershipTest = test::StartedStoreTest;

// Ownership without any owned record, by table and catalog entry.
TEST_F(OwnershipTest, WithoutOwnedRecords) {
  struct Case {
    const char* seqName;
    const char* itemSeq;
    bool owned;
    const char* why;
  };
  // A free item is owned only if its tab is owned too: part 012007 sits in a free tab and is
  // owned, while 022001 is just as free but its tab is paid. Items got through adverts, the wheel
  // or the store are not owned without a record, and neither are codes the catalog does not hold.
  const Case cases[] = {
      {"order_seq", "012", true, "free making tab"},
      {"order_seq", "022", false, "paid making tab"},
      {"obj_type_seq", "2", true, "free main tab"},
      {"obj_type_seq", "3", false, "paid main tab"},
      {"item_seq", "012007", true, "free part of a free tab"},
      {"item_seq", "022001", false, "free part of a paid tab"},
      {"item_seq", "017005", false, "advert-piece part"},
      {"item_seq", "021001", false, "wheel part"},
      {"item_seq", "004001", false, "store part"},
      {"item_seq", "099099", false, "unknown part"},
      {"bg_seq", "1", true, "free background"},
      {"bg_seq", "2", false, "advert background"},
      {"object1_seq", "Obj1_3", true, "free object"},
      {"object1_seq", "Obj1_2", false, "store object"},
      {"object2_seq", "Obj2_1", false, "free object of a paid tab"},
      {"text_seq", "Text_1", false, "wheel text"},
      {"bubble_seq", "Bubble_0", true, "free bubble"},
      {"animal_seq", "NoSuchAnimal", false, "placed item missing from the catalog"},
      {"eyes_seq", "017", false, "unlock set"},
  };
  for (const Case& c : cases) EXPECT_EQ(store.CheckIsHave(c.seqName, c.itemSeq), c.owned) << c.why;
}

// Each locked item becomes the player's through the record that unlocks it.
TEST_F(OwnershipTest, OwnedRecordsUnlock) {
  struct Case {
    const char* recordTable;
    const char* recordCode;
    const char* seqName;
    const char* itemSeq;
  };
  // The record may be for the item itself or for its tab: a record of tab 022 also unlocks the
  // free part 022001. An item absent from the catalog can still be owned through its own record.
  const Case cases[] = {
      {"order_seq", "022", "order_seq", "022"},
      {"order_seq", "022", "item_seq", "022001"},
      {"obj_type_seq", "3", "object2_seq", "Obj2_1"},
      {"item_seq", "021001", "item_seq", "021001"},
      {"bg_seq", "2", "bg_seq", "2"},
      {"object1_seq", "Obj1_2", "object1_seq", "Obj1_2"},
      {"animal_seq", "NoSuchAnimal", "animal_seq", "NoSuchAnimal"},
      {"eyes_seq", "017", "eyes_seq", "017"},
      {"hair_seq", "001", "hair_seq", "001"},
  };
  for (const Case& c : cases) {
    // Each row gets its own folders, because two rows add the same order_seq 022 record and both
    // must start out locked. The folders are declared before the store so that they outlive it.
    DataTestEnv own;
    DataStore fresh;
    ASSERT_TRUE(DataTestEnv::Start(fresh));
    EXPECT_FALSE(fresh.CheckIsHave(c.seqName, c.itemSeq)) << c.seqName << " " << c.itemSeq;
    ASSERT_TRUE(fresh.AddUserHaveItem(c.recordTable, c.recordCode));
    EXPECT_TRUE(fresh.CheckIsHave(c.seqName, c.itemSeq)) << c.seqName << " " << c.itemSeq;
  }
}

TEST_F(OwnershipTest, PaidTabRecordDoesNotUnlockNonFreeParts) {
  ASSERT_TRUE(store.AddUserHaveItem("order_seq", "021"));
  EXPECT_FALSE(store.CheckIsHave("item_seq", "021001"));  // a wheel part needs its own record
}

TEST_F(OwnershipTest, AdvertPiecesCountUpToThree) {
  for (int n = 1; n <= 3; ++n) {
    // Each piece is a record under its own table name, item_seq_piece1 to item_seq_piece3. In the
    // first round the count is 0 before piece 1 is added, in the third it is 2, and the part stays
    // locked until all three exist.
    EXPECT_EQ(store.CheckAdCount("item_seq", "017005"), n - 1);
    EXPECT_FALSE(store.CheckIsHave("item_seq", "017005"));
    ASSERT_TRUE(store.AddUserHaveItem("item_seq_piece" + std::to_string(n), "017005"));
  }
  EXPECT_EQ(store.CheckAdCount("item_seq", "017005"), 3);
  EXPECT_TRUE(store.CheckIsHave("item_seq", "017005"));
  EXPECT_EQ(store.CheckAdCount("item_seq", "012007"), 0);
}

TEST_F(OwnershipTest, MissingItemsAreLogged) {
  LogCapture log;
  store.CheckIsHave("item_seq", "099099");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "아이템을 찾지 못함 item_seq 099099"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "아이템x 맞으면 버그 item_seq 099099"));
  // The first query's error line would otherwise still be captured when the hair_seq query is
  // checked for errors.
  log.Clear();
  store.CheckIsHave("hair_seq", "001");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "아이템x 맞으면 버그 hair_seq 001"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(OwnershipTest, RecordsAreSavedAndReadBackAfterARestart) {
  ASSERT_TRUE(store.AddUserHaveItem("bg_seq", "2"));
  // Without "IsNew" the next start counts as a fresh install and replaces the saves, so the record
  // would be gone.
  DataTestEnv::MarkStarted();
  DataStore reopened;
  ASSERT_TRUE(DataTestEnv::Start(reopened));
  EXPECT_TRUE(reopened.IsUserHaveItem("bg_seq", "2"));
  // Background 1 is free and so owned, but it has no record.
  EXPECT_FALSE(reopened.IsUserHaveItem("bg_seq", "1"));
}

// Any table name of letters, digits and underscores (a letter first) is an
// owned record; anything else is refused before it reaches a query.
TEST_F(OwnershipTest, TableNamesOutsideTheNamePatternNeverReachAQuery) {
  struct Case {
    const char* name;
    bool accepted;
  };
  const Case cases[] = {
      {"bg_seq", true},       {"coupon_seq", true},        {"Event2027_seq", true}, {"x", true},
      {"", false},            {"1st_seq", false},          {"_seq", false},        {"bad name", false},
      {"a-b", false},         {"bg_seq' or '1'='1", false}, {"x]|//*[1", false},   {"\xed\x95\x9c", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each row keeps an earlier row's "refused" line from counting for this one.
    LogCapture log;
    EXPECT_EQ(store.AddUserHaveItem(c.name, "7"), c.accepted);
    EXPECT_EQ(store.IsUserHaveItem(c.name, "7"), c.accepted);
    EXPECT_EQ(log.Contains(LogLevel::Error, "refused"), !c.accepted);
  }
  // Records exist by now from the accepted rows, so a condition that is true for every record
  // would find some if the name reached the query.
  EXPECT_EQ(store.SelectHAVE_ITEMBySeq_name("x' or '1'='1").size(), 0u);
  EXPECT_FALSE(store.IsCostOrderButton("x' or seq_name!='", "022"));
  // With this record in place, a refusal below cannot be due to background 1 being unowned.
  ASSERT_TRUE(store.AddUserHaveItem("bg_seq", "1"));
  EXPECT_FALSE(store.CheckIsHave("bg_seq' or 'a'='a", "1"));

  DataTestEnv::MarkStarted();
  DataStore reopened;
  ASSERT_TRUE(DataTestEnv::Start(reopened));
  // A table name without a special meaning to the store is saved and read back like the others.
  EXPECT_TRUE(reopened.IsUserHaveItem("coupon_seq", "7"));
}

TEST_F(OwnershipTest, PurchaseFlags) {
  EXPECT_FALSE(store.LoadUserHave_RmAD());
  EXPECT_FALSE(store.LoadUserHave_RmWaterMark());
  ASSERT_TRUE(store.SaveUserHave_RmAD(true));
  ASSERT_TRUE(store.SaveUserHave_RmWaterMark(true));
  EXPECT_TRUE(store.LoadUserHave_RmAD());
  // Reads the file itself to show that the flag reached the disk, spelled "True" with a capital.
  EXPECT_NE(test::ReadText(env.Working("UserHave")).find("rm_ad=\"True\""), std::string::npos);
  // A flag can be taken back: a saved false reads as false.
  ASSERT_TRUE(store.SaveUserHave_RmWaterMark(false));
  EXPECT_FALSE(store.LoadUserHave_RmWaterMark());
}

}  // namespace
}  // namespace meow
