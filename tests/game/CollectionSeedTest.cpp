/*
 * Checks how CollectionSeed loads collections and item groups, decides which collections can clear
 * and hides rewards. The fixture creates an XMLManager in a live engine and starts the test data;
 * the tests then call static functions of CollectionSeed and read its static members. Those
 * members outlive a test, so what one test leaves is still there for the next unless it is cleared
 * or loaded again.
 */
#include <gtest/gtest.h>

#include "../data/DataTestEnv.h"
#include "data/XMLManager.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/CollectionSeed.h"

namespace meow {
namespace {

class CollectionSeedTest : public ::testing::Test {
 protected:
  CollectionSeedTest() { xml = GameObject::Create("Data")->AddComponent<XMLManager>(); }
  void SetUp() override {
    ASSERT_TRUE(test::DataTestEnv::Start(*xml));
    // InitItemSet keeps lists that already exist, so without this clear a test could see groups
    // left by an earlier one.
    CollectionSeed::colItemSetUH.clear();
  }

  // Members are built in this order and destroyed in reverse, so the engine goes before the
  // environment does.
  test::DataTestEnv env;
  Engine engine;
  XMLManager* xml = nullptr;
};

TEST_F(CollectionSeedTest, InitReadsTheStageTheCollectionsAndTheItemGroups) {
  Preferences::SetInt("CollectionStage", 2);
  CollectionSeed::Init();
  EXPECT_EQ(CollectionSeed::nowStage, 2);
  ASSERT_EQ(CollectionSeed::collectionSetsDic.size(), 3u);
  EXPECT_EQ(CollectionSeed::collectionSetsDic.at(0).rewardSeq, (UserHave{"text_seq", "Text_1"}));
  ASSERT_EQ(CollectionSeed::colItemSetUH.size(), 3u);
  EXPECT_EQ(CollectionSeed::colItemSetUH.at(0),
            (std::vector<UserHave>{{"object1_seq", "Obj1_2"}, {"object1_seq", "Obj1_4"}}));
  EXPECT_EQ(CollectionSeed::colItemSetUH.at(1).size(), 4u);
}

TEST_F(CollectionSeedTest, ASecondItemSetCallKeepsTheListsOfTheFirst) {
  CollectionSeed::InitItemSet();
  // The edit acts as a marker: a second call that read the data again would replace it.
  CollectionSeed::colItemSetUH.at(2) = {{"bg_seq", "BG_1"}};
  CollectionSeed::InitItemSet();
  EXPECT_EQ(CollectionSeed::colItemSetUH.at(2), (std::vector<UserHave>{{"bg_seq", "BG_1"}}));
}

TEST_F(CollectionSeedTest, OnlyCollectionsBelowTheLimitCanClear) {
  CollectionSeed::Init();
  // Collection 0 level 0 needs Obj1_2; collection 1's only level needs nothing.
  EXPECT_FALSE(CollectionSeed::CheckAndSaveAllIsClear());
  xml->AddUserHaveItem("object1_seq", "Obj1_2");
  EXPECT_TRUE(CollectionSeed::CheckAndSaveAllIsClear());
  EXPECT_TRUE(CollectionSeed::collectionSetsDic.at(1).CheckCanGetThisLevel(*xml));
  // CheckCanGetThisLevel looks at the needed items, and this level needs none, so it passes; the
  // clear check also refuses a collection at its limit.
  EXPECT_FALSE(CollectionSeed::CheckAndSaveOneIsClear(CollectionSeed::collectionSetsDic.at(1)));
}

TEST_F(CollectionSeedTest, OnlyALiveCollectionsRewardIsHiddenAndOnlyUntilOwnedAsAPart) {
  CollectionSeed::Init();
  // 007001 is an advert part: the reward of collection 2, which is not live.
  EXPECT_FALSE(CollectionSeed::IsHiddenReward("007001"));
  // The part is the same as above; only its collection is now a live one.
  CollectionSeed::collectionSetsDic.at(0).rewardSeq = {"item_seq", "007001"};
  EXPECT_TRUE(CollectionSeed::IsHiddenReward("007001"));
  EXPECT_FALSE(CollectionSeed::IsHiddenReward("012007"));
  xml->AddUserHaveItem("bg_seq", "007001");  // owned under another table: still hidden
  EXPECT_TRUE(CollectionSeed::IsHiddenReward("007001"));
  xml->AddUserHaveItem("item_seq", "007001");
  EXPECT_FALSE(CollectionSeed::IsHiddenReward("007001"));
}

}  // namespace
}  // namespace meow
