/*
 * Checks which items the fortune wheel shows. listFortuneWheel is the pool, nowSeeds holds four
 * indexes into it drawn among items the user does not own, and the sector functions turn a place
 * on the wheel into one of those four. Pool and seeds are static, so each test fills what it needs
 * before it draws or asks.
 */
#include <gtest/gtest.h>

#include <set>

#include "../data/DataTestEnv.h"
#include "data/XMLManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/InGameManager.h"
#include "game/ItemSeedInfo.h"
#include "game/Random.h"

namespace meow {
namespace {

class ItemSeedInfoTest : public ::testing::Test {
 protected:
  ItemSeedInfoTest() { xml = GameObject::Create("Data")->AddComponent<XMLManager>(); }
  void SetUp() override {
    ASSERT_TRUE(test::DataTestEnv::Start(*xml));
    // A fixed seed makes the draws the same on every run.
    Random::Seed(7);
  }
  // A pool of `size` advert parts of the test catalog (none free).
  void UsePool(const std::vector<std::string>& codes) {
    ItemSeedInfo::listFortuneWheel.clear();
    for (const std::string& code : codes) ItemSeedInfo::listFortuneWheel.push_back({"item_seq", code});
  }

  test::DataTestEnv env;
  Engine engine;
  XMLManager* xml = nullptr;
};

TEST_F(ItemSeedInfoTest, LoadAllSettingReadsThePoolAndDrawsFourSeeds) {
  InGameManager* game = GameObject::Create("Game")->AddComponent<InGameManager>();
  game->LoadAllSetting();
  EXPECT_EQ(ItemSeedInfo::listFortuneWheel,
            (std::vector<UserHave>{{"item_seq", "021001"}, {"text_seq", "Text_1"}}));
  EXPECT_EQ(ItemSeedInfo::nowSeeds.size(), 4u);
}

TEST_F(ItemSeedInfoTest, SeedsAreDrawnOnlyAmongItemsNotOwned) {
  // Of ten, only one is free to win; a probe from a fixed start would miss it.
  const std::vector<std::string> codes = {"007001", "007002", "007003", "007004", "007005",
                                          "007006", "007007", "007008", "007009", "007010"};
  UsePool(codes);
  for (size_t i = 0; i < codes.size(); ++i) {
    // All but index 4 are owned, so the four seeds must all be 4; one item may fill several
    // places.
    if (i != 4) xml->AddUserHaveItem("item_seq", codes[i]);
  }
  for (int draw = 0; draw < 20; ++draw) {
    ItemSeedInfo::SetRandomWheelSeed();
    EXPECT_EQ(ItemSeedInfo::nowSeeds, (std::vector<int>{4, 4, 4, 4}));
  }
}

TEST_F(ItemSeedInfoTest, EveryFreeItemCanShowAndNothingShowsWhenAllAreOwnedOrThePoolIsEmpty) {
  UsePool({"007001", "007002", "007003"});
  xml->AddUserHaveItem("item_seq", "007002");
  std::set<int> seen;
  // 50 draws of four seeds are 200 picks between two free items, so both are all but certain to
  // turn up, while index 1 is owned and must not.
  for (int draw = 0; draw < 50; ++draw) {
    ItemSeedInfo::SetRandomWheelSeed();
    seen.insert(ItemSeedInfo::nowSeeds.begin(), ItemSeedInfo::nowSeeds.end());
  }
  EXPECT_EQ(seen, (std::set<int>{0, 2}));

  xml->AddUserHaveItem("item_seq", "007001");
  xml->AddUserHaveItem("item_seq", "007003");
  ItemSeedInfo::SetRandomWheelSeed();
  // With nothing to draw there are still four entries, and -1 stands for no item; code that uses a
  // seed as an index must test for it first.
  EXPECT_EQ(ItemSeedInfo::nowSeeds, (std::vector<int>{-1, -1, -1, -1}));
  UsePool({});
  ItemSeedInfo::SetRandomWheelSeed();
  EXPECT_EQ(ItemSeedInfo::nowSeeds, (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(ItemSeedInfoTest, ItemSectorsAreTheEvenOnes) {
  for (int sector = 0; sector < ItemSeedInfo::All_SECTOR_COUNT; ++sector) {
    // Sectors 0, 2, 4 and 6 are item places 0 to 3, so sector 6 gives 6 / 2 = 3; the odd ones are
    // misses.
    EXPECT_EQ(ItemSeedInfo::ItemSectorIndex(sector), sector % 2 == 0 ? sector / 2 : -1) << sector;
  }
}

TEST_F(ItemSeedInfoTest, SectorSeedIsTheItemOnShowAndMinusOneOnAMissSector) {
  ItemSeedInfo::nowSeeds = {3, -1, 0, 2};
  // Sector 4 is place 2, whose seed 0 is a real index. Sector 2 is place 1, whose seed is -1, so
  // an item sector can also give -1.
  const std::vector<int> expected = {3, -1, -1, -1, 0, -1, 2, -1};
  for (int sector = 0; sector < ItemSeedInfo::All_SECTOR_COUNT; ++sector) {
    EXPECT_EQ(ItemSeedInfo::SectorSeed(sector), expected[static_cast<size_t>(sector)]) << sector;
  }
  ItemSeedInfo::nowSeeds.clear();  // not drawn yet
  EXPECT_EQ(ItemSeedInfo::SectorSeed(0), -1);
}

}  // namespace
}  // namespace meow
