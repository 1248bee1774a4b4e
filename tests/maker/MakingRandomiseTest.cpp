// The making screen's randomise button: owned parts only, locked tabs kept,
// the part rules held, and one undo step per randomise.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MakingScreenWorld.h"
#include "data/TableName.h"
#include "data/XMLManager.h"

namespace meow::test {
namespace {

constexpr const char* kTabs = "Canvas/BottomPanel/Tabs/Viewport/Content/";
constexpr const char* kRandomise = "Canvas/SafeArea/RandomiseButton";
constexpr const char* kLockTab = "Canvas/SafeArea/LockTabButton";

// gtest builds a new fixture object for each test, so one test's locks, record and files do not
// reach the next. OpenScreen reports failures with ASSERT, which leaves just that function; the
// check in SetUp keeps a test body from running on a screen that did not open.
class MakingRandomiseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.OpenScreen();
    ASSERT_FALSE(HasFailure());
  }
  std::string FileBytes() const { return world.DataFileBytes(); }
  void Pick(const std::string& tab, const std::string& sprite) { world.Pick(tab, sprite); }
  void Randomise() {
    world.Tap(kRandomise);
    world.Frames(1);
  }
  // The making record on disk, by kind (the face accessories may hold several).
  std::map<KindType, std::vector<std::string>> RecordByKind() {
    // Codes of one kind keep their order from the file, and a kind with nothing worn gets no key.
    // An unknown code fails the test but does not stop the loop, so the remaining codes are still
    // sorted.
    std::map<KindType, std::vector<std::string>> byKind;
    for (const std::string& code : world.MakingRecordOnDisk()) {
      CharPartPtr part = world.Store().UsePartByItemSeq(code);
      if (!part) {
        ADD_FAILURE() << "record holds an unknown part " << code;
        continue;
      }
      byKind[part->charPartItem.kind].push_back(code);
    }
    return byKind;
  }

  MakingScreenWorld world;
};

TEST_F(MakingRandomiseTest, FromAFreshFolderOnlyOwnedPartsAreWorn) {
  std::set<std::string> worn;
  // Ownership is checked after each round, while the parts seen are gathered over all 60. The
  // choice is random, so one round proves little about which parts can come up.
  for (int n = 0; n < 60; ++n) {
    Randomise();
    for (const std::string& code : world.MakingRecordOnDisk()) {
      EXPECT_TRUE(world.Store().CheckIsHave(TableName::Item, code)) << code << " is not owned";
      worn.insert(code);
    }
  }
  // The free parts do come up; the advert, store, collection and wheel ones never.
  EXPECT_TRUE(worn.contains(MakerWorld::Code("Glasses_4")) || worn.contains(MakerWorld::Code("Glasses_7")));
  EXPECT_TRUE(worn.contains(MakerWorld::Code("CatHead_101")));
  for (const char* locked : {"Glasses_1", "Glasses_2", "Glasses_3", "Glasses_5", "Glasses_6"}) {
    EXPECT_FALSE(worn.contains(MakerWorld::Code(locked))) << locked;
  }
}

TEST_F(MakingRandomiseTest, ALockedKindKeepsWhatItWears) {
  struct Case {
    std::string lockTab;
    std::vector<KindType> kept;  // the locked kind and the chain worn across it
  };
  // HatRear_1 is worn as a chain over three kinds. Locking either end of it, HatRear or HatFront,
  // must therefore hold the three together.
  const std::vector<Case> cases = {
      {"CatHead", {KindType::CatHead}},
      {"HatRear", {KindType::HatRear, KindType::BodyAcFront, KindType::HatFront}},
      {"HatFront", {KindType::HatRear, KindType::BodyAcFront, KindType::HatFront}},
      {"FaceAcFront", {KindType::FaceAcFront}},
      {"Mouth", {KindType::Mouth}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lockTab);
    // The cases share one world, and a lock left from the case before could hide one that does not
    // work now.
    world.Canvas().lockedKinds.clear();
    Pick("CatHead", "CatHead_101");
    Pick("HatRear", "HatRear_1");
    Pick("FaceAcFront", "FaceAcFront_2");
    world.OpenTab(c.lockTab);
    world.Tap(kLockTab);
    ASSERT_TRUE(world.Find(std::string(kTabs) + c.lockTab + "/Lock")->ActiveSelf()) << "the tab shows its lock";
    // The lock belongs to a tab, so the button must show it as off once an unlocked tab is open.
    world.OpenTab("Eyebrow");
    EXPECT_FALSE(world.Find("Canvas/SafeArea/LockTabButton/On")->ActiveSelf());
    auto before = RecordByKind();
    for (int n = 0; n < 40; ++n) {
      Randomise();
      auto now = RecordByKind();
      // A kind missing from either map reads as an empty list, so a locked kind that wore nothing
      // must also stay bare.
      for (KindType kind : c.kept) EXPECT_EQ(now[kind], before[kind]) << "round " << n;
    }
  }
}

TEST_F(MakingRandomiseTest, AHundredRandomisationsKeepThePartRules) {
  int chainsWorn = 0;
  for (int n = 0; n < 100; ++n) {
    Randomise();
    auto record = RecordByKind();
    ASSERT_TRUE(record.contains(KindType::CatHead)) << "round " << n;
    ASSERT_TRUE(record.contains(KindType::CatUpper)) << "round " << n;
    for (const auto& [kind, codes] : record) {
      ASSERT_EQ(codes.size(), 1u) << "one part per kind, round " << n;
      const std::string& code = codes.front();
      EXPECT_TRUE(world.Character().CheckIsOn(kind)) << code << " is in the record but not on the cat";
      CharPartPtr part = world.Store().UsePartByItemSeq(code);
      // Following one link for each entry covers longer chains too, as the other members have
      // entries of their own.
      if (!part || !part->linkPart) continue;
      ++chainsWorn;
      const KindType linked = part->linkPart->charPartItem.kind;
      EXPECT_EQ(record[linked], std::vector<std::string>{part->linkPart->charPartItem.seq})
          << "chain of " << code << " broken, round " << n;
    }
    // The loop above goes from record to cat. This one goes from cat to record, to catch a part
    // left on after its code was removed.
    for (const auto& [kind, object] : world.Character().charPartsObjDic) {
      EXPECT_TRUE(record.contains(kind)) << "the cat shows a kind the record does not hold, round " << n;
    }
  }
  // Without this the chain check could pass by never having met a linked part.
  EXPECT_GT(chainsWorn, 0) << "some randomisation wore a chain";
}

TEST_F(MakingRandomiseTest, OneUndoPutsBackTheRecordFromBeforeTheRandomise) {
  Pick("HatRear", "HatRear_1");
  world.OpenTab("HatRear");
  world.Tap(kLockTab);  // a lock changes nothing in the file and is no step
  const std::string before = FileBytes();
  const std::vector<std::string> recordBefore = world.MakingRecordOnDisk();
  // A randomise may land on what is already worn. Stopping at the first one that changes the file
  // leaves a single visible change for the one undo to take back.
  for (int n = 0; n < 20 && FileBytes() == before; ++n) Randomise();
  const std::string after = FileBytes();
  ASSERT_NE(after, before) << "no randomise changed anything";

  world.Tap("Canvas/SafeArea/UndoButton");
  world.Frames(1);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(world.MakingRecordOnDisk(), recordBefore);
  for (const auto& [kind, codes] : RecordByKind()) EXPECT_TRUE(world.Character().CheckIsOn(kind)) << codes.front();
  world.Tap("Canvas/SafeArea/RedoButton");
  world.Frames(1);
  EXPECT_EQ(FileBytes(), after);
}

}  // namespace
}  // namespace meow::test
