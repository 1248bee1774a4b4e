/*
 * Checks the catalog that DataStore builds from the packaged XML tables: its part and object
 * indexes, links between parts, paid tabs and the errors that stop loading. DataTestEnv supplies a
 * default set of files, and DataTestEnv::Start loads them into a store. Tests of special data
 * overwrite some of those files first, since the catalog is read during the start. Failing loads
 * are checked twice: the start must return false, and the log must hold a message naming the
 * problem.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DataTestEnv.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

using test::DataTestEnv;

class CatalogTest : public ::testing::Test {
 protected:
  // Optional so that a test can discard the environment and build a new one with the default
  // files; in_place constructs the first one along with the fixture.
  std::optional<DataTestEnv> env{std::in_place};
  DataStore store;

  // Tests with their own table contents must write them before calling this, or the store is
  // filled from the defaults.
  void StartOk() { ASSERT_TRUE(DataTestEnv::Start(store)); }
};

TEST_F(CatalogTest, PartIndexKeysAreSortedAndRecordsComplete) {
  StartOk();
  EXPECT_EQ(store.allPartItemDic.size(), 17u);
  EXPECT_EQ(store.allPartPosDic.size(), 17u);
  // Draw order 12 is listed twice on purpose: this key list is sorted by number, while the map
  // checked next keeps the order 100, 7, 12 from the file.
  EXPECT_EQ(store.listAllPartKeysDic.at(12), (std::vector<int>{7, 12, 100}));
  // File order is kept in the inner map.
  std::vector<int> fileOrder;
  for (const auto& entry : store.listAllPartDic.at(12)) fileOrder.push_back(entry.first);
  EXPECT_EQ(fileOrder, (std::vector<int>{100, 7, 12}));

  // Find returns a pointer to the stored shared part, hence the two dereferences. The outer key is
  // the draw order and the inner one the sprite number, so 12 and 7 lead to item "012007".
  const CharPart& head = **store.listAllPartDic.at(12).Find(7);
  EXPECT_EQ(head.charPartItem.seq, "012007");
  EXPECT_EQ(head.charPartItem.kind, KindType::CatHead);
  EXPECT_EQ(head.charPartItem.order, OrderType::CatHead);
  EXPECT_EQ(head.charPartItem.orderSt, "CatHead");
  EXPECT_EQ(head.charPartItem.spriteName, "CatHead_7");
  EXPECT_EQ(head.screenX, 541);
  EXPECT_EQ(head.screenY, 701);
  EXPECT_EQ(head.itemType, 0);
  // Minus one marks a part without a multi order; the face accessories tested further down carry
  // 1.
  EXPECT_EQ(head.multiOrder, -1);
  EXPECT_EQ(head.pantType, 0);
  EXPECT_FALSE(head.linkPart);
}

TEST_F(CatalogTest, EveryDrawOrderHasAnEntryEvenWithoutRows) {
  StartOk();
  EXPECT_EQ(store.listAllPartDic.size(), 33u);
  // The index is keyed by the layer table's value for an order, so the key is asked for there and
  // not cast from the enum. An order without parts still has an entry, so at() doesn't throw.
  const int gloves = LayerTable::Current().OrderValue(OrderType::Gloves);
  EXPECT_TRUE(store.listAllPartDic.at(gloves).Empty());
  EXPECT_TRUE(store.listAllPartKeysDic.at(gloves).empty());
}

TEST_F(CatalogTest, LinksResolveAsChains) {
  StartOk();
  CharPartPtr hair = store.UsePartByItemSeq("004001");
  ASSERT_TRUE(hair);
  // Follows the chain 004001, 018001, 021001 to its end, where the last link is null. Each step is
  // asserted before the next one dereferences it.
  ASSERT_TRUE(hair->linkPart);
  EXPECT_EQ(hair->linkPart->charPartItem.seq, "018001");
  ASSERT_TRUE(hair->linkPart->linkPart);
  EXPECT_EQ(hair->linkPart->linkPart->charPartItem.seq, "021001");
  EXPECT_EQ(hair->linkPart->linkPart->itemType, 4);
  EXPECT_FALSE(hair->linkPart->linkPart->linkPart);
}

TEST_F(CatalogTest, MultiOrderOnlyOnFaceAccessories) {
  StartOk();
  EXPECT_EQ(store.UsePartByItemSeq("023001")->multiOrder, 1);
  EXPECT_EQ(store.UsePartByItemSeq("007001")->multiOrder, 1);
  EXPECT_EQ(store.UsePartByItemSeq("022001")->multiOrder, -1);
  CharPart copy;
  // A deliberately stale value: Set must overwrite it with the source's 0 as well as copy the
  // identity and multi order.
  copy.adCount = 2;
  copy.Set(*store.UsePartByItemSeq("023002"));
  EXPECT_EQ(copy.multiOrder, 1);
  EXPECT_EQ(copy.adCount, 0);
  EXPECT_EQ(copy.charPartItem.seq, "023002");
}

TEST_F(CatalogTest, AdvertPiecePartsCountOwnedPiecesWhenBuilt) {
  StartOk();
  EXPECT_EQ(store.UsePartByItemSeq("017005")->itemType, 5);
  EXPECT_EQ(store.UsePartByItemSeq("017005")->adCount, 0);
  // The two pieces are recorded under different names for the same part, and together they make
  // the count of 2 below.
  ASSERT_TRUE(store.AddUserHaveItem("item_seq_piece1", "017005"));
  ASSERT_TRUE(store.AddUserHaveItem("item_seq_piece2", "017005"));
  // UsePartByItemSeq reflects the pieces owned at the time of the call, so it now differs from the
  // part in the index. Code that needs the current count can't take it from listAllPartDic.
  EXPECT_EQ(store.UsePartByItemSeq("017005")->adCount, 2);
  EXPECT_EQ((*store.listAllPartDic.at(17).Find(5))->adCount, 0);  // the index keeps the start-up count
}

TEST_F(CatalogTest, ObjectIndexKeepsFileOrderAndSortedKeys) {
  StartOk();
  EXPECT_EQ(store.listAllObjDic.size(), 6u);
  // Object keys are sorted numbers, while the map walked below yields file order: the keys are 1,
  // 2, 3 but the first object met is "Obj1_3".
  EXPECT_EQ(store.listAllObjKeysDic.at(2), (std::vector<int>{1, 2, 3}));
  std::vector<std::string> keys;
  for (const auto& entry : store.listAllObjDic.at(2)) keys.push_back(entry.second.typeSeq);
  EXPECT_EQ(keys, (std::vector<std::string>{"Obj1_3", "Obj1_1", "Obj1_2"}));
  // Objects are stored by value, so one dereference is enough here, unlike for parts.
  const ItemPart& item = *store.listAllObjDic.at(2).Find(2);
  EXPECT_EQ(item.itemSeq, "2");
  EXPECT_EQ(item.seqName, "object1_seq");
  EXPECT_EQ(item.itemType, 2);
  EXPECT_EQ(store.listAllObjKeysDic.at(5), (std::vector<int>{0, 1}));
  EXPECT_EQ(store.SelectAllObject1Item().size(), 3u);
  EXPECT_EQ(store.SelectAllBubbleItem().size(), 2u);
}

TEST_F(CatalogTest, PaidTabs) {
  StartOk();
  // A tab counts as paid only for the matching pair of name and code: "022" is paid under
  // "order_seq" but not under "obj_type_seq".
  EXPECT_TRUE(store.IsCostOrderButton("order_seq", "022"));
  EXPECT_TRUE(store.IsCostOrderButton("obj_type_seq", "3"));
  EXPECT_FALSE(store.IsCostOrderButton("order_seq", "012"));
  EXPECT_FALSE(store.IsCostOrderButton("obj_type_seq", "022"));
  EXPECT_EQ(store.SelectOrderButtonBySeq_name("order_seq").size(), 1u);
}

// Every catalog fault stops the read phase with an error naming the problem.
TEST_F(CatalogTest, LoadingFailuresStopTheReadPhase) {
  struct Case {
    const char* what;
    const char* file;
    const char* content;
    const char* logged;
  };
  // Each row replaces one packaged file and leaves the others at their defaults, so the fault has
  // a single source. The logged text is a fragment to be found in an error message. Object numbers
  // are compared as integers, which is why "1" and "01" collide, and the empty content stands for
  // a document without a root element.
  const Case cases[] = {
      {"missing attribute", "PartItemData",
       "<P><row item_seq=\"012100\" sprite_num=\"100\" part_kind=\"12\"/></P>", "has no \"part_order\""},
      {"non-integer", "PartItemData",
       "<P><row item_seq=\"012100\" sprite_num=\"1x\" part_kind=\"12\" part_order=\"12\"/></P>", "is not an integer"},
      {"duplicate part code", "PartItemData",
       "<P><row item_seq=\"012100\" sprite_num=\"100\" part_kind=\"12\" part_order=\"12\"/>"
       "<row item_seq=\"012100\" sprite_num=\"101\" part_kind=\"12\" part_order=\"12\"/></P>",
       "repeats the item code 012100"},
      {"duplicate sprite number", "PartItemData",
       "<P><row item_seq=\"012100\" sprite_num=\"100\" part_kind=\"12\" part_order=\"12\"/>"
       "<row item_seq=\"012007\" sprite_num=\"100\" part_kind=\"12\" part_order=\"12\"/></P>",
       "repeats the sprite number 100"},
      {"missing position row", "PartItemData",
       "<P><row item_seq=\"012999\" sprite_num=\"999\" part_kind=\"12\" part_order=\"12\"/></P>",
       "012999 has no position row"},
      {"duplicate position", "PartItemPosition",
       "<P><row item_seq=\"012100\" x=\"1\" y=\"1\" link=\"\" item_type=\"\"/>"
       "<row item_seq=\"012100\" x=\"1\" y=\"1\" link=\"\" item_type=\"\"/></P>",
       "repeats the item code 012100"},
      {"position without link attribute", "PartItemPosition",
       "<P><row item_seq=\"012100\" x=\"1\" y=\"1\" item_type=\"\"/></P>", "has no \"link\""},
      {"unknown link", "PartItemPosition",
       "<P><row item_seq=\"002100\" x=\"1\" y=\"1\" link=\"099099\" item_type=\"\"/></P>",
       "links to the unknown part 099099"},
      {"duplicate object", "Object1ItemData",
       "<O><row item_seq=\"1\" object1_seq=\"a\" item_type=\"0\"/><row item_seq=\"01\" object1_seq=\"b\" "
       "item_type=\"0\"/></O>",
       "repeats the item number 01"},
      {"object without type", "AnimalItemData", "<A><row item_seq=\"1\" animal_seq=\"a\"/></A>",
       "has no \"item_type\""},
      {"no root", "BubbleItemData", "", "BubbleItemData.xml cannot be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting over for each case keeps the file broken by one row from causing the failure
    // expected of the next.
    env.reset();
    env.emplace();
    test::WriteText(env->Packaged(c.file), c.content);
    LogCapture log;
    // A new store per case keeps anything read before an earlier failure out of this load.
    DataStore fresh;
    EXPECT_FALSE(DataTestEnv::Start(fresh));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
  }
}

TEST_F(CatalogTest, LinkCyclesFailInsteadOfRecursingForever) {
  // The two parts link to each other: 004001 leads to 018001, which leads back to 004001.
  // Resolving links by plain recursion would never end, so the load has to notice the repeat and
  // fail.
  test::WriteText(env->Packaged("PartItemPosition"),
                     "<P><row item_seq=\"004001\" x=\"1\" y=\"1\" link=\"018001\" item_type=\"\"/>"
                     "<row item_seq=\"018001\" x=\"1\" y=\"1\" link=\"004001\" item_type=\"\"/></P>");
  // The part table is replaced too, so that it lists just the two parts that have position rows; a
  // part without one would fail the load for a different reason.
  test::WriteText(env->Packaged("PartItemData"),
                     "<P><row item_seq=\"004001\" sprite_num=\"1\" part_kind=\"4\" part_order=\"4\"/>"
                     "<row item_seq=\"018001\" sprite_num=\"1\" part_kind=\"18\" part_order=\"18\"/></P>");
  LogCapture log;
  EXPECT_FALSE(DataTestEnv::Start(store));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "form a cycle"));
}

TEST_F(CatalogTest, PartWithUnknownDrawOrderIsLoadedButInNoEntry) {
  test::WriteText(env->Packaged("PartItemData"),
                     "<P><row item_seq=\"500001\" sprite_num=\"1\" part_kind=\"500\" part_order=\"500\"/></P>");
  test::WriteText(env->Packaged("PartItemPosition"),
                     "<P><row item_seq=\"500001\" x=\"1\" y=\"1\" link=\"\" item_type=\"\"/></P>");
  StartOk();
  // The unknown value 500 falls back to TailAcRear in the record, yet the index doesn't file the
  // part there. As it is the only part loaded, every entry must be empty.
  EXPECT_EQ(store.allPartItemDic.at("500001").order, OrderType::TailAcRear);
  for (const auto& [group, parts] : store.listAllPartDic) EXPECT_TRUE(parts.Empty()) << group;
}

// A draw order's entry takes the "row" elements whose "part_order" text is
// the order's value as written in plain decimal; every child is still a part.
TEST_F(CatalogTest, ADrawOrderEntryTakesRowsWhoseOrderTextIsItsValue) {
  // Only 012100 and 012013 qualify for entry 12. The order of 012007 is written "012", which
  // differs as text from "12", and 012012 is a "part" element instead of a "row".
  test::WriteText(env->Packaged("PartItemData"),
                  "<P><row item_seq=\"012100\" sprite_num=\"100\" part_kind=\"12\" part_order=\"12\"/>"
                  "<row item_seq=\"012007\" sprite_num=\"7\" part_kind=\"12\" part_order=\"012\"/>"
                  "<part item_seq=\"012012\" sprite_num=\"12\" part_kind=\"12\" part_order=\"12\"/>"
                  "<row item_seq=\"012013\" sprite_num=\"13\" part_kind=\"12\" part_order=\"12\"/></P>");
  test::WriteText(env->Packaged("PartItemPosition"),
                  "<P><row item_seq=\"012100\" x=\"1\" y=\"1\" link=\"\" item_type=\"\"/>"
                  "<row item_seq=\"012007\" x=\"1\" y=\"1\" link=\"\" item_type=\"\"/>"
                  "<row item_seq=\"012012\" x=\"1\" y=\"1\" link=\"\" item_type=\"\"/>"
                  "<row item_seq=\"012013\" x=\"1\" y=\"1\" link=\"012012\" item_type=\"\"/></P>");
  StartOk();
  // All four children are loaded as parts, although two of them stay out of the entry. The order
  // text "012" still reads as the number 12, so that part's own order is CatHead.
  EXPECT_EQ(store.allPartItemDic.size(), 4u);
  EXPECT_EQ(store.allPartItemDic.at("012007").order, OrderType::CatHead);
  std::vector<int> fileOrder;
  for (const auto& entry : store.listAllPartDic.at(12)) fileOrder.push_back(entry.first);
  EXPECT_EQ(fileOrder, (std::vector<int>{100, 13}));
  EXPECT_EQ(store.listAllPartKeysDic.at(12), (std::vector<int>{13, 100}));
  // A part outside the entry is still reached through a link.
  const CharPart& linking = **store.listAllPartDic.at(12).Find(13);
  // Links are resolved among all loaded parts, not just those in an entry, so 012013 reaches
  // 012012 even though entry 12 leaves it out.
  ASSERT_TRUE(linking.linkPart);
  EXPECT_EQ(linking.linkPart->charPartItem.spriteName, "CatHead_12");
}

}  // namespace
}  // namespace meow
