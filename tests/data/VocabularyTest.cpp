/*
 * Checks the vocabulary that ties part names, layer values, kinds and item codes together. The
 * fixture parses the table in the source tree and makes it the current one before each test, so
 * the expected numbers below are those of that file. The tests then read the table directly, write
 * it out and parse it back, break it on purpose, or go through the conversion helpers. An item
 * code such as "012100" joins a layer value (12) and a sprite number (100), each padded to three
 * digits.
 */
#include <gtest/gtest.h>

#include <utility>

#include "support/TextFile.h"

#include "data/KindUtil.h"
#include "data/LayerTable.h"
#include "data/OrderUtil.h"
#include "data/ParseItemSeq.h"
#include "data/SerializedDictionary.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

std::string PackagedTableText() {
  return test::ReadText(std::string(MEOW_SOURCE_DIR) + "/assets/data/LayerTable.xml");
}

class VocabularyTest : public ::testing::Test {
 protected:
  // A failed assertion here is fatal, so the test body is skipped and the empty result is not
  // dereferenced on the next line.
  void SetUp() override {
    auto table = LayerTable::Parse(PackagedTableText());
    ASSERT_TRUE(table);
    LayerTable::SetCurrent(*table);
  }
};

TEST_F(VocabularyTest, PackagedTableHoldsTheAgreedValues) {
  const LayerTable& table = LayerTable::Current();
  EXPECT_TRUE(table.Problems().empty());
  struct Case {
    OrderType order;
    int value;
  };
  const Case cases[] = {
      {OrderType::BodyAcRear, 0},   {OrderType::TailAcRear, 1},   {OrderType::HatRear, 4},
      {OrderType::FaceAcRear, 7},   {OrderType::CatUpper, 10},    {OrderType::CatHead, 12},
      {OrderType::EyeLeft, 13},     {OrderType::EyeRight, 14},    {OrderType::BodyAcFront, 18},
      {OrderType::HatFront, 21},    {OrderType::FaceAcFront, 23}, {OrderType::CatLower, 30},
      {OrderType::Foot, 32},        {OrderType::Gloves, 38},
  };
  for (const Case& c : cases) EXPECT_EQ(table.OrderValue(c.order), c.value) << OrderUtil::EnumToString(c.order);
  // Compares both maps by position, which relies on the two enums listing the same 33 parts in the
  // same order from 0. The position is not the layer value: Glasses is 28 as an enumerator but 22
  // in the table.
  for (int i = 0; i < 33; ++i) {
    EXPECT_EQ(table.KindValue(static_cast<KindType>(i)), table.OrderValue(static_cast<OrderType>(i)));
  }
  EXPECT_EQ(table.headInitSeq, "012100");
  EXPECT_EQ(table.upperInitSeq, "010100");
  EXPECT_EQ(table.lowerInitSeq, "030100");
  EXPECT_EQ(table.tailInitSeq, "002100");
  EXPECT_EQ(table.footInitSeq, "032100");
}

TEST_F(VocabularyTest, StoredFormRoundTrips) {
  LayerTable copy = LayerTable::Current();
  auto again = LayerTable::Parse(copy.ToXml());
  ASSERT_TRUE(again);
  for (int i = 0; i < 33; ++i) {
    EXPECT_EQ(again->OrderValue(static_cast<OrderType>(i)), copy.OrderValue(static_cast<OrderType>(i)));
  }
}

TEST_F(VocabularyTest, ProblemsNameBrokenRules) {
  // Works on a copy, so the broken values do not reach the current table.
  LayerTable table = LayerTable::Current();
  table.Order[OrderType::Glasses] = 12;  // same as CatHead
  // EyeLeft has a fixed value of 13, so 40 is reported although no other part needs to share it.
  table.Order[OrderType::EyeLeft] = 40;
  const auto problems = table.Problems();
  const auto has = [&](const std::string& text) {
    for (const auto& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("value 12 is used twice"));
  EXPECT_TRUE(has("EyeLeft must be 13"));
}

TEST_F(VocabularyTest, MalformedTablesAreRejected) {
  // Covers three ways to fail: XML cut off in the middle, a part name that is not known, and a
  // value that is not a number.
  LogCapture log;
  EXPECT_FALSE(LayerTable::Parse("<LayerTable><Order>"));
  EXPECT_FALSE(LayerTable::Parse(
      "<LayerTable><Order><keyData><Item>NoSuchPart</Item></keyData><valueData><Item>1</Item></valueData></Order>"
      "<Kind/></LayerTable>"));
  EXPECT_FALSE(LayerTable::Parse(
      "<LayerTable><Order><keyData><Item>CatHead</Item></keyData><valueData><Item>x1</Item></valueData></Order>"
      "<Kind/></LayerTable>"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchPart"));
}

TEST(SerializedDictionaryTest, RebuildsFromListsUpToTheShorterOneLaterKeysWin) {
  SerializedDictionary<int, int> map;
  // The pairs are (1,10), (2,20) and (1,30); the fourth key has no value and is dropped. The
  // second 1 replaces 10 with 30 but keeps the first position, so the lists written back are {1,2}
  // and {30,20}.
  map.keyData = {1, 2, 1, 3};
  map.valueData = {10, 20, 30};
  map.OnAfterDeserialize();
  ASSERT_EQ(map.Size(), 2u);
  EXPECT_EQ(*map.Find(1), 30);
  EXPECT_EQ(*map.Find(2), 20);
  EXPECT_FALSE(map.Contains(3));
  map.OnBeforeSerialize();
  EXPECT_EQ(map.keyData, (std::vector<int>{1, 2}));  // enumeration order kept
  EXPECT_EQ(map.valueData, (std::vector<int>{30, 20}));
}

TEST_F(VocabularyTest, ItemCodes) {
  EXPECT_EQ(ParseItemSeq::MakeItemSeq(4, 7), "004007");
  EXPECT_EQ(ParseItemSeq::MakeItemSeq(21, 100), "021100");
  // At least three digits after an optional sign; longer numbers are not cut.
  const std::pair<int, const char*> d3[] = {{5, "005"}, {0, "000"}, {1000, "1000"}, {-1, "-001"}, {-42, "-042"}};
  for (const auto& [number, text] : d3) EXPECT_EQ(ParseItemSeq::numToD3(number), text) << number;
  EXPECT_EQ(ParseItemSeq::SplitItemSeq1("021100"), "021");
  EXPECT_EQ(ParseItemSeq::SplitItemSeq2("021007"), "007");
  // The first half is turned into the part's name through its layer value and the second loses its
  // zeros: "012007" gives 12, CatHead, and 7.
  EXPECT_EQ(ParseItemSeq::ItemSeqToStringSpName("012100"), "CatHead_100");
  EXPECT_EQ(ParseItemSeq::ItemSeqToStringSpName("012007"), "CatHead_7");
  EXPECT_EQ(ParseItemSeq::ItemSeqToStringSpName("021001"), "HatFront_1");
}

TEST_F(VocabularyTest, ConversionsBetweenNamesValuesAndEnums) {
  EXPECT_EQ(OrderUtil::IntToEnum(12), OrderType::CatHead);
  // A number that matches no part gives TailAcRear, while a name that matches none gives an empty
  // result and, for "Hat", an error in the log. Names must match whole and in case: "Hat" is not
  // HatFront and "cathead" is not CatHead.
  EXPECT_EQ(OrderUtil::IntToEnum(999), OrderType::TailAcRear);
  EXPECT_EQ(OrderUtil::IntToString(21), "HatFront");
  EXPECT_EQ(OrderUtil::StringToIntOrder("Glasses"), 22);
  EXPECT_EQ(OrderUtil::StringToEnum("Mouth"), OrderType::Mouth);
  EXPECT_EQ(OrderUtil::OrderToKind(OrderType::Glasses), KindType::Glasses);
  EXPECT_EQ(static_cast<int>(OrderUtil::OrderToKind(OrderType::Glasses)), 28);
  EXPECT_EQ(KindUtil::IntToEnum(23), KindType::FaceAcFront);
  EXPECT_EQ(KindUtil::IntToEnum(-4), KindType::TailAcRear);
  EXPECT_EQ(KindUtil::StringToIntKind("Foot"), 32);
  EXPECT_EQ(KindUtil::IntToString(0), "BodyAcRear");
  LogCapture log;
  EXPECT_FALSE(OrderUtil::StringToEnum("Hat"));
  EXPECT_FALSE(KindUtil::StringToIntKind("cathead"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Hat"));
}

}  // namespace
}  // namespace meow
