// Undo and redo of the making screen's picks, clears and reset: each step puts
// the scene data file back byte for byte and dresses the cat from it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MakingScreenWorld.h"
#include "data/XMLManager.h"
#include "engine/base/AtomicFile.h"
#include "engine/core/Input.h"

namespace meow::test {
namespace {

constexpr const char* kGrid = "Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/";
constexpr const char* kUndo = "Canvas/SafeArea/UndoButton";
constexpr const char* kRedo = "Canvas/SafeArea/RedoButton";

class MakingUndoTest : public ::testing::Test {
 protected:
  // A fatal assertion in a called function only leaves that function, so HasFailure is checked
  // here to stop the test body running after a failed OpenScreen.
  void SetUp() override {
    world.OpenScreen();
    ASSERT_FALSE(HasFailure());
  }
  std::string FileBytes() const { return world.DataFileBytes(); }
  Button& ButtonAt(const char* path) { return *world.Find(path)->GetComponent<Button>(); }
  void Pick(const std::string& tab, const std::string& sprite) { world.Pick(tab, sprite); }
  void Step(const char* button) {
    world.Tap(button);
    world.Frames(1);
  }

  MakingScreenWorld world;
};

// Records the file and the hat state after each edit, then walks back with the button and forward
// with the shortcut. Entry n holds the state after n edits and entry 0 the untouched scene, so
// five edits give six entries.
TEST_F(MakingUndoTest, PicksClearsAndResetUndoneAndRedoneGiveEachFileAndTheCat) {
  const std::vector<std::function<void()>> edits = {
      [&] { Pick("CatHead", "CatHead_101"); },
      [&] { Pick("HatRear", "HatRear_1"); },
      [&] {
        // Clears the tab that the HatRear pick before it left open, so this edit must stay right
        // after that one.
        world.Tap(std::string(kGrid) + "ClearButton");
        world.Frames(1);
      },
      [&] { Pick("CatUpper", "CatUpper_101"); },
      [&] {
        world.Tap("Canvas/SafeArea/ResetButton");
        world.AlertYes();
        world.Frames(1);
      },
  };
  EXPECT_FALSE(ButtonAt(kUndo).interactable);
  std::vector<std::string> files = {FileBytes()};
  std::vector<bool> hatOn = {false};
  for (size_t n = 0; n < edits.size(); ++n) {
    edits[n]();
    files.push_back(FileBytes());
    hatOn.push_back(world.Character().CheckIsOn(KindType::HatFront));
    // If two neighbouring states were equal, an undo that did nothing would still pass the
    // comparison below.
    ASSERT_NE(files[n + 1], files[n]) << "edit " << n << " changed the file";
  }
  // Index 2 is the state after the HatRear pick. Without a hat there, the hat comparisons would be
  // false throughout and prove nothing.
  ASSERT_TRUE(hatOn[2]);

  // Starts at n = 5, where undoing the reset must bring back files[4], and ends at n = 1 with
  // files[0].
  for (size_t n = edits.size(); n > 0; --n) {
    Step(kUndo);
    EXPECT_EQ(FileBytes(), files[n - 1]) << "undo back to after edit " << n - 1;
    EXPECT_EQ(world.Character().CheckIsOn(KindType::HatFront), hatOn[n - 1]) << n - 1;
  }
  EXPECT_FALSE(ButtonAt(kUndo).interactable);
  for (size_t n = 1; n <= edits.size(); ++n) {
    // The shortcut is only queued here, so frames have to run before its effect can be checked.
    Input::QueueShortcut(Input::Shortcut::Redo);
    world.Frames(2);
    EXPECT_EQ(FileBytes(), files[n]) << "redo to after edit " << n;
    EXPECT_EQ(world.Character().CheckIsOn(KindType::HatFront), hatOn[n]) << n;
  }
  EXPECT_FALSE(ButtonAt(kRedo).interactable);
  EXPECT_TRUE(ButtonAt(kUndo).interactable);
}

TEST_F(MakingUndoTest, ANewPickAfterAnUndoDropsTheRedoStepsAndAFailedUndoKeepsTheCat) {
  Pick("HatRear", "HatRear_1");
  Input::QueueShortcut(Input::Shortcut::Undo);
  world.Frames(2);
  EXPECT_FALSE(world.Character().CheckIsOn(KindType::HatFront));
  EXPECT_TRUE(ButtonAt(kRedo).interactable);
  Pick("CatHead", "CatHead_101");
  EXPECT_FALSE(ButtonAt(kRedo).interactable);

  const std::string picked = FileBytes();
  // Fails whichever step of the file write comes first. The injector is static and would outlive
  // this test, so it is removed right after the undo.
  AtomicFile::SetFaultInjector([](AtomicFile::Step) { return true; });
  Step(kUndo);
  AtomicFile::SetFaultInjector(nullptr);
  EXPECT_EQ(FileBytes(), picked);
  EXPECT_TRUE(world.AlertOpen());
  EXPECT_TRUE(ButtonAt(kUndo).interactable) << "the step is still there";
}

TEST_F(MakingUndoTest, ASnapshotThatDoesNotFitIsRefusedAndChangesNothing) {
  XMLManager& store = world.Store();
  const std::string good = store.MakingSnapshot();
  // Confirms that real snapshots spell the attribute the way the handwritten samples below do.
  ASSERT_NE(good.find("wear_seq=\"-1\""), std::string::npos);
  const std::string before = AtomicFile::ReadAll(world.Root() / "data/XML/PomletData.xml").value_or("");
  // The first three are well-formed but carry values the store must refuse, and the fourth is the
  // good snapshot cut in half, which leaves its markup unclosed.
  for (const std::string& bad : {std::string("<MAKING place=\"0\"><WEAR wear_seq=\"-1\"><PART item_seq=\"999999\"/>"
                                             "</WEAR></MAKING>"),
                                 std::string("<MAKING place=\"0\"><WEAR wear_seq=\"3\"/></MAKING>"),
                                 std::string("<MAKING place=\"-2\"><WEAR wear_seq=\"-1\"/></MAKING>"),
                                 good.substr(0, good.size() / 2), std::string()}) {
    EXPECT_FALSE(store.RestoreMaking(bad)) << bad;
    EXPECT_EQ(store.MakingSnapshot(), good) << bad;
  }
  // One comparison after the loop covers all the refused attempts, since a write by any of them
  // would normally show here.
  EXPECT_EQ(AtomicFile::ReadAll(world.Root() / "data/XML/PomletData.xml").value_or(""), before);
}

}  // namespace
}  // namespace meow::test
