#include <gtest/gtest.h>

#include <vector>

#include "data/DataTestEnv.h"
#include "data/XMLManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/layout/EngineSystems.h"
#include "stage/HorizontalViewUI.h"

namespace meow {
namespace {

// The paged shelf opens on the page of the character last modified, found by
// its place among the made characters, not by its number.
class HorizontalViewUITest : public ::testing::Test {
 protected:
  HorizontalViewUITest() {
    EngineSystems::Install(engine);
    store = GameObject::Create("XMLManager")->AddComponent<XMLManager>();
    EXPECT_TRUE(test::DataTestEnv::Start(*store));
  }
  // Characters numbered 0 .. count-1, then the listed ones deleted.
  void Make(int count, const std::vector<int>& deleted) {
    ASSERT_TRUE(store->SetMakedWEAR());
    for (int i = 0; i < count; ++i) ASSERT_EQ(store->SaveMakedWEAR(false, 0), i);
    for (int seq : deleted) ASSERT_TRUE(store->RemoveOneMAIN_GROUP_WEAR(0, seq));
  }

  test::DataTestEnv env;
  Engine engine;
  XMLManager* store = nullptr;
};

TEST_F(HorizontalViewUITest, ThePageFollowsThePlaceInTheList) {
  Make(12, {1, 3, 4, 6, 8, 9});  // left: 0 2 5 7 10 11
  struct Case {
    int wearSeq;
    int page;
  };
  for (const Case& c : {Case{0, 0}, Case{5, 0}, Case{7, 1}, Case{11, 1}, Case{3, 0}, Case{40, 0}, Case{-1, 0}}) {
    EXPECT_EQ(HorizontalViewUI::PageOfCharacter(c.wearSeq), c.page) << c.wearSeq;
  }
}

}  // namespace
}  // namespace meow
