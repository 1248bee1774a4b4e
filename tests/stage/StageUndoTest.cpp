// Undo and redo of stage edits on the real main screen: every step puts the
// scene data file back byte for byte and the screen is rebuilt from it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "StageWorld.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Localization.h"
#include "engine/base/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Input.h"
#include "engine/core/ScreenKeyboard.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/PixelBuffer.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "stage/MainTutorialCanvas.h"
#include "stage/TMPObject.h"

namespace meow::test {
namespace {

// Ends in a slash because the name of a list entry is appended to it, as in "BG_3" or
// "RemoveBGButton".
constexpr const char* kList = "Canvas/MainPanel/BottomPanel/VerticalView/Viewport/Content/";
constexpr const char* kUndo = "Canvas/MainPanel/SafeArea/UndoButton";
constexpr const char* kRedo = "Canvas/MainPanel/SafeArea/RedoButton";

class StageUndoTest : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from SetUp and keeps the test body from running, so the bodies can use
  // world.Manager() without asking Ready() again.
  void SetUp() override {
    if (!world.Ready()) GTEST_SKIP() << "the packaged assets are not built";
    world.MakeCharacters(1);
    world.OpenStage();
  }
  // StageFile() flushes the queued saves before it gives the path, so the bytes read here include
  // every edit queued so far. A file that can't be read counts as empty.
  std::string FileBytes() const { return AtomicFile::ReadAll(world.StageFile()).value_or(""); }
  // Gives the button itself so that a test can read or set `interactable` without pressing; the
  // path must lead to an existing object with a Button.
  Button& ButtonAt(const char* path) { return *world.Find(path)->GetComponent<Button>(); }
  // Each pointer call runs one frame, so the drag arrives as separate events: down at y 2.5, a
  // short move of 0.2, then a long one of 2.0, ending 2.2 above the start.
  void MoveCatUp() {
    world.Tap({-4, 8});
    world.PointerDown({-2.2f, 2.5f});
    world.PointerMove({-2.2f, 2.7f});
    world.PointerMove({-2.2f, 4.7f});
    world.PointerUp();
  }
  // The handle's place is looked up at the moment of the tap, so earlier moves or scalings of the
  // object need no correction here.
  void TapHandle(int trSeq, const std::string& handle) { world.Tap(world.HandleCentre(trSeq, handle)); }
  // Runs two frames after queuing, as many as Press does, so a test can swap the key for the
  // button without changing its timing.
  void Shortcut(Input::Shortcut shortcut) {
    Input::QueueShortcut(shortcut);
    world.Frames(2);
  }

  // Each test gets a new fixture and with it a new world, so no history or stage file passes from
  // one test to the next.
  StageWorld world;
};

TEST_F(StageUndoTest, TenEditsUndoneAndRedoneGiveEachFileByteForByte) {
  // An ASSERT inside one of these lambdas leaves only that lambda. The test itself is stopped by
  // the file comparison in the loop that runs them.
  const std::vector<std::function<void()>> edits = {
      [&] { ASSERT_NE(world.Manager().CreateChar(0, 0), nullptr); },
      // Up by its ear, so that its lower handles clear the item list.
      [&] { MoveCatUp(); },
      [&] { TapHandle(1, "Reverse"); },
      [&] { TapHandle(1, "SortTop"); },
      [&] {
        // Measured once before the press, since the handle may travel with the drag. Multiplying
        // the point by 0.8 moves it towards the world origin: a handle at (2, 5) would be dragged
        // to (1.6, 4).
        const Vec2 handle = world.HandleCentre(1, "Scale");
        world.PointerDown(handle);
        world.PointerMove(handle * 0.8f);
        world.PointerUp();
      },
      [&] { ASSERT_NE(world.Manager().CreateBubble(5, 1, "Bubble_1"), nullptr); },
      [&] {
        // Objects are numbered in the order they are placed, so the cat is 1 and this bubble is 2.
        TMPObject* text = world.Placed(2)->GetGameObject()->GetComponentInChildren<TMPObject>(true);
        world.Frames(2);
        world.Tap(text->col->GetTransform()->Position().XY());
        // Asked for only after the tap, because the tap on the text is what has to bring the
        // keyboard up.
        auto keyboard = ScreenKeyboard::Current();
        ASSERT_NE(keyboard, nullptr);
        keyboard->Type("되돌리기");
        keyboard->Close(ScreenKeyboard::Status::Done);
      },
      [&] {
        world.OpenTab("BG");
        world.Press(std::string(kList) + "BG_3");
      },
      [&] { TapHandle(2, "Clear"); },
      [&] {
        world.Press("Canvas/MainPanel/SafeArea/ClearButton");
        world.AnswerYes();
      },
  };
  EXPECT_FALSE(ButtonAt(kUndo).interactable);
  EXPECT_FALSE(ButtonAt(kRedo).interactable);
  // Holds one entry more than there are edits: files[0] is the stage before the first edit and
  // files[n] the stage after n edits, so ten edits give eleven entries.
  std::vector<std::string> files = {FileBytes()};
  for (size_t n = 0; n < edits.size(); ++n) {
    edits[n]();
    world.Frames(1);
    files.push_back(FileBytes());
    // Neighbouring files must differ, or an undo that did nothing would still match the file
    // expected of it.
    ASSERT_NE(files[n + 1], files[n]) << "edit " << n << " changed the file";
  }
  EXPECT_TRUE(ButtonAt(kUndo).interactable);

  // Here n is the number of edits still in effect before the press. The first pass, with n = 10,
  // must give files[9], and the last, with n = 1, files[0].
  for (size_t n = edits.size(); n > 0; --n) {
    // Reading the count flushes first, so saves still queued from earlier steps are already in it
    // and can't be taken for the undo's own.
    const uint64_t writes = world.StageWrites();
    world.Press(kUndo);
    EXPECT_EQ(FileBytes(), files[n - 1]) << "undo back to after edit " << n - 1;
    EXPECT_EQ(world.StageWrites(), writes + 1) << "an undo is one save";
  }
  EXPECT_FALSE(ButtonAt(kUndo).interactable);
  EXPECT_EQ(world.Placed(1), nullptr);
  // Switched on by hand so that the disabled state can't be what stops the next press; the empty
  // history has to.
  ButtonAt(kUndo).interactable = true;
  world.Press(kUndo);
  EXPECT_EQ(FileBytes(), files[0]) << "nothing is left to undo";

  // Redo by the key and by the button in turn.
  for (size_t n = 1; n <= edits.size(); ++n) {
    // Odd steps use the key and even ones the button, so with ten edits each way redoes five, and
    // both have to walk the same history.
    if (n % 2) Shortcut(Input::Shortcut::Redo);
    else world.Press(kRedo);
    EXPECT_EQ(FileBytes(), files[n]) << "redo to after edit " << n;
  }
  EXPECT_FALSE(ButtonAt(kRedo).interactable);
}

// What a player sees of the stage and what the next edit builds on: the
// drawn frame, the placed objects in order and the manager's bookkeeping.
struct StageLook {
  // Compared pixel by pixel, which catches differences in drawing that the bookkeeping doesn't
  // show.
  PixelBuffer frame;
  // Kept as one line of text so that a failed comparison prints both sides readably.
  std::string objects;
};

// Both sides of a comparison go through this function and so run the same two frames before being
// read; a difference then comes from the stage and not from timing.
StageLook Look(StageWorld& world, SceneRenderer& renderer) {
  world.Frames(2);
  StageLook look;
  InMainManager& manager = world.Manager();
  Transform* root = manager.charTrRoot.Get();
  for (size_t c = 0; c < root->ChildCount(); ++c) {
    GameObject* object = root->GetChild(c)->GetGameObject();
    // An object marked for destruction can still hang under the root. Counting it would make a
    // stage that has just been rebuilt look different from one at rest.
    if (!object->IsDestroying()) look.objects += object->Name() + " ";
  }
  look.objects += "| max " + std::to_string(manager.maxTrSeq) + " top " + std::to_string(manager.sortingTop) +
                  (manager.nowFriend ? " selected" : "") + " |";
  // Each record becomes group:number:usedSeq@order, so an animal of group 4 with number 2 starts
  // with "4:2:". This shows bookkeeping that has drifted even when the objects look right.
  for (const auto& [group, records] : manager.allScreenChar) {
    for (const auto& [tr, record] : records) {
      look.objects += " " + std::to_string(group) + ":" + std::to_string(tr) + ":" + record.usedSeq + "@" +
                      std::to_string(record.order);
    }
  }
  // The stage camera only: the panels above it animate on their own.
  look.frame = renderer.RenderCamera(*manager.mainCamera, 540, 960, 3).value_or(PixelBuffer());
  // A failed render gives an empty buffer, and two empty buffers would compare as equal.
  EXPECT_FALSE(look.frame.Empty());
  return look;
}

// The screen as rebuilding everything from the file gives it, with the
// object numbered `selected` selected again.
StageLook Rebuilt(StageWorld& world, SceneRenderer& renderer, std::optional<int> selected) {
  InMainManager& manager = world.Manager();
  manager.RemoveStageObjects();
  // Both counters start from zero so that their values after Init are its own. Left alone, a wrong
  // value kept by an undo could appear on both sides of the comparison and match.
  manager.maxTrSeq = 0;
  manager.sortingTop = 0;
  manager.positionChanged = true;
  manager.Init();
  // The selection is passed as a number and looked up after Init, because the objects that existed
  // before were removed above.
  if (selected) manager.Select(*world.Placed(*selected));
  return Look(world, renderer);
}

TEST_F(StageUndoTest, EachUndoAndRedoLeavesTheScreenAsAWholeRebuildWould) {
  // The renderer works on this surface's renderer, so the surface is declared first and is
  // destroyed last. Its size is the one Look renders at.
  HeadlessSurface surface(540, 960);
  SceneRenderer renderer(surface.Renderer());
  InMainManager& manager = world.Manager();
  // Selects through the manager instead of tapping the object, so overlapping objects don't
  // matter, then runs a frame before the handle is looked up.
  auto selectAndTap = [&](int trSeq, const std::string& handle) {
    manager.Select(*world.Placed(trSeq));
    world.Frames(1);
    TapHandle(trSeq, handle);
  };
  // The numbers used further down follow from the order of placing: first cat 1, animal 2, bubble
  // 3, sticker 4, second cat 5. Putting another placement in between shifts them.
  const std::vector<std::pair<std::string, std::function<void()>>> edits = {
      {"place a cat", [&] { ASSERT_NE(manager.CreateChar(0, 0), nullptr); }},
      {"place an animal", [&] { ASSERT_NE(manager.CreateAnimal(4, 1, "Animal_1"), nullptr); }},
      {"place a bubble", [&] { ASSERT_NE(manager.CreateBubble(5, 1, "Bubble_1"), nullptr); }},
      {"place a sticker", [&] { ASSERT_NE(manager.CreateObjectText(6, 1, "Text_1"), nullptr); }},
      {"place the cat again", [&] { ASSERT_NE(manager.CreateChar(0, 0), nullptr); }},
      {"set a background",
       [&] {
         world.OpenTab("BG");
         world.Press(std::string(kList) + "BG_3");
       }},
      {"flip the animal", [&] { selectAndTap(2, "Reverse"); }},
      {"scale the first cat",
       [&] {
         manager.Select(*world.Placed(1));
         world.Frames(1);
         const Vec2 handle = world.HandleCentre(1, "Scale");
         world.PointerDown(handle);
         world.PointerMove(handle * 0.8f);
         world.PointerUp();
       }},
      {"drag the first cat by its feet", [&] {
         // The press is offset from the object's root. With the root at (0, 0) it starts at (-1.5,
         // -2), moves 0.2 to the right and ends at (0, -3).
         const Vec2 from = world.Placed(1)->RootTransform()->Position().XY() + Vec2{-1.5f, -2};
         world.PointerDown(from);
         world.PointerMove(from + Vec2{0.2f, 0});
         world.PointerMove(from + Vec2{1.5f, -1});
         world.PointerUp();
       }},
      {"type into the bubble",
       [&] {
         TMPObject* text = world.Placed(3)->GetGameObject()->GetComponentInChildren<TMPObject>(true);
         world.Tap(text->col->GetTransform()->Position().XY());
         auto keyboard = ScreenKeyboard::Current();
         ASSERT_NE(keyboard, nullptr);
         keyboard->Type("그대로");
         keyboard->Close(ScreenKeyboard::Status::Done);
       }},
      {"bring the first cat to the front", [&] { selectAndTap(1, "SortTop"); }},
      {"delete the sticker", [&] { selectAndTap(4, "Clear"); }},
      {"take the background away", [&] { world.Press(std::string(kList) + "RemoveBGButton"); }},
      {"clear the stage",
       [&] {
         world.Press("Canvas/MainPanel/SafeArea/ClearButton");
         world.AnswerYes();
       }},
  };
  std::vector<std::string> files = {FileBytes()};
  for (const auto& [name, edit] : edits) {
    edit();
    world.Frames(1);
    files.push_back(FileBytes());
    // The entry just added is the last one, so size() - 2 is the file before this edit.
    ASSERT_NE(files.back(), files[files.size() - 2]) << name << " changed the file";
  }
  // Leaves the stage rebuilt from the file, so the next undo or redo starts from a rebuilt screen
  // and not from the one the previous step left.
  auto compare = [&](const std::string& step, size_t file) {
    EXPECT_EQ(FileBytes(), files[file]) << step;
    // Taken as a number before anything is rebuilt, since the selected object doesn't outlive
    // Rebuilt. With nothing selected it stays empty and Rebuilt selects nothing.
    const std::optional<int> selected = manager.nowFriend ? std::optional(manager.nowFriend->trSeq) : std::nullopt;
    // The shown screen has to be read before Rebuilt replaces it.
    const StageLook shown = Look(world, renderer);
    const StageLook whole = Rebuilt(world, renderer, selected);
    EXPECT_EQ(shown.objects, whole.objects) << step;
    // A plain true or false check, so a mismatch names the step instead of printing the pixels.
    EXPECT_TRUE(shown.frame.pixels == whole.frame.pixels) << step << ": the drawn stage differs from a rebuild";
  };
  for (size_t n = edits.size(); n > 0; --n) {
    Shortcut(Input::Shortcut::Undo);
    compare("undo of " + edits[n - 1].first, n - 1);
  }
  // After n redos the file must be files[n], and the edit brought back is edits[n - 1].
  for (size_t n = 1; n <= edits.size(); ++n) {
    Shortcut(Input::Shortcut::Redo);
    compare("redo of " + edits[n - 1].first, n);
  }
}

TEST_F(StageUndoTest, TheScreenIsRebuiltFromTheFileAndANewEditDropsTheRedoSteps) {
  ASSERT_NE(world.Manager().CreateChar(0, 0), nullptr);
  MoveCatUp();
  TapHandle(1, "Reverse");
  world.Frames(1);
  // Without a flip that really took place, finding the cat unflipped after the undo would prove
  // nothing.
  ASSERT_TRUE(world.Placed(1)->isReversed);
  Shortcut(Input::Shortcut::Undo);
  ASSERT_NE(world.Placed(1), nullptr);
  EXPECT_FALSE(world.Placed(1)->isReversed) << "the flip is undone on screen too";
  EXPECT_TRUE(ButtonAt(kRedo).interactable);

  // A new edit made while the flip could still be redone; from here on the history holds the
  // placement, the move and the animal.
  ASSERT_NE(world.Manager().CreateAnimal(4, 1, "Animal_1"), nullptr);
  world.Frames(1);
  EXPECT_NE(world.Placed(2), nullptr) << "numbers go on from the rebuilt stage";
  EXPECT_FALSE(ButtonAt(kRedo).interactable);
  const std::string after = FileBytes();
  // With the redo steps dropped, the key must leave the file as it is and not bring the flip back.
  Shortcut(Input::Shortcut::Redo);
  EXPECT_EQ(FileBytes(), after);
  // Takes back the animal alone. The cat staying shows that the steps from before the dropped redo
  // are intact.
  Shortcut(Input::Shortcut::Undo);
  EXPECT_EQ(world.Placed(2), nullptr);
  EXPECT_NE(world.Placed(1), nullptr);
}

// An undo or redo is saved off the frame like the edits it takes back. When
// that save fails, the stage and the screen go back to what the file holds,
// the player is told, and the step stays: trying it again gives what it
// would have given.
// Undoing a move, flip or scale keeps the selected object selected, as the
// edit left it; undoing a placement rebuilds and selects nothing.
TEST_F(StageUndoTest, AnUndoneMoveKeepsTheSelectionAndAnUndonePlacementDropsIt) {
  InMainManager& manager = world.Manager();
  ASSERT_NE(manager.CreateChar(0, 0), nullptr);
  world.Frames(1);
  ASSERT_NE(manager.CreateAnimal(4, 1, "Animal_1"), nullptr);
  world.Frames(1);
  const std::string placed = FileBytes();
  // The pointer is kept across the undo to tell the two ways of restoring apart: an object moved
  // in place is still the same one, while a rebuild would put another under number 2.
  Friend* animal = world.Placed(2);
  manager.Select(*animal);
  world.Frames(1);
  TapHandle(2, "Reverse");
  world.Frames(1);
  ASSERT_TRUE(animal->isReversed);
  Shortcut(Input::Shortcut::Undo);
  EXPECT_EQ(FileBytes(), placed);
  EXPECT_EQ(world.Placed(2), animal) << "a flip undone moves the same object";
  EXPECT_FALSE(animal->isReversed);
  EXPECT_EQ(manager.nowFriend, animal) << "and keeps it selected";
  Shortcut(Input::Shortcut::Redo);
  EXPECT_TRUE(animal->isReversed);
  EXPECT_EQ(manager.nowFriend, animal);

  // The first of these two undos takes back the flip that was just redone, the second the placing
  // of the animal.
  Shortcut(Input::Shortcut::Undo);
  Shortcut(Input::Shortcut::Undo);
  EXPECT_EQ(world.Placed(2), nullptr) << "the animal's placement is undone";
  EXPECT_NE(world.Placed(1), nullptr);
  EXPECT_EQ(manager.nowFriend, nullptr);
}

// The order of the two rounds matters. The undo's second try leaves the file at `cat`, where the
// redo round begins, and the redo's second try brings it back to `both`.
TEST_F(StageUndoTest, AnUndoOrRedoWhoseSaveFailsKeepsTheStepAndCanBeTriedAgain) {
  ASSERT_NE(world.Manager().CreateChar(0, 0), nullptr);
  world.Frames(1);
  const std::string cat = FileBytes();
  ASSERT_NE(world.Manager().CreateAnimal(4, 1, "Animal_1"), nullptr);
  world.Frames(1);
  const std::string both = FileBytes();
  struct Step {
    void (InMainManager::*apply)();  // as its button does, without the frames of a press
    const char* button;
    const char* other;
    // `from` is the file before the step and also after its failed save; `to` is the file once the
    // step has been saved.
    std::string from, to;
    // Whether the animal is on the stage once the step is in effect; after the failed save the
    // opposite must hold.
    bool animalAfter;
    // A failed undo leaves nothing to redo, so the other button stays off. A failed redo leaves
    // the cat's placement to undo, so there it stays on.
    bool otherAfterFailure;
  };
  XMLManager& store = world.Store();
  for (const Step& step : {Step{&InMainManager::Undo, kUndo, kRedo, both, cat, false, false},
                          Step{&InMainManager::Redo, kRedo, kUndo, cat, both, true, true}}) {
    const std::string name = step.button;
    // Cleared in each round, or the message from the failed undo would still be there to satisfy
    // the check after the redo.
    world.Manager().SAlertView.Get()->thisText->text.clear();
    // Taken before the step, so that the failed save can be seen to add exactly one rollback and
    // the second try none.
    const uint64_t queuedRollbacks = store.QueuedRollbackCount(XmlDocuments::xmlFileName);
    AtomicFile::SetFaultInjector([](AtomicFile::Step) { return true; });
    (world.Manager().*step.apply)();
    // No frame has run: the failure is not taken yet.
    EXPECT_EQ(world.Manager().allScreenChar[4].contains(2), step.animalAfter) << name << ": put in place at once";
    // The flush has to come while the injector is set, so that the queued save meets the fault.
    // The injector is removed before the frames that take the failure.
    store.FlushSaves();
    AtomicFile::SetFaultInjector(nullptr);
    world.Frames(2);
    EXPECT_EQ(store.QueuedRollbackCount(XmlDocuments::xmlFileName), queuedRollbacks + 1) << name;
    EXPECT_EQ(FileBytes(), step.from) << name;
    EXPECT_EQ(world.Placed(2) != nullptr, !step.animalAfter) << name << ": the screen shows what the file holds";
    EXPECT_NE(world.Placed(1), nullptr) << name;
    EXPECT_EQ(world.ToastText(), Localization::Get("Scene.UndoFailed")) << name;
    EXPECT_TRUE(ButtonAt(step.button).interactable) << name << ": the step is kept";
    EXPECT_EQ(ButtonAt(step.other).interactable, step.otherAfterFailure) << name;

    world.Press(step.button);
    EXPECT_EQ(FileBytes(), step.to) << name << ": tried again";
    world.Frames(1);
    EXPECT_EQ(world.Placed(2) != nullptr, step.animalAfter) << name;
    EXPECT_EQ(store.QueuedRollbackCount(XmlDocuments::xmlFileName), queuedRollbacks + 1) << name;
  }
  // Both objects are on the stage after the last round, so the first press takes the animal away
  // and the second the cat.
  world.Press(kUndo);
  world.Press(kUndo);
  EXPECT_EQ(world.Placed(1), nullptr) << "the first step is still there";
  EXPECT_FALSE(ButtonAt(kUndo).interactable);
}

// A move whose save failed stops the stage's saves until a frame takes the
// failure; an undo pressed before that is refused at once and the history
// follows the file.
TEST_F(StageUndoTest, AnUndoRefusedAfterAFailedMoveLeavesTheHistoryWithTheFile) {
  ASSERT_NE(world.Manager().CreateChar(0, 0), nullptr);
  world.Frames(1);
  const std::string placed = FileBytes();
  AtomicFile::SetFaultInjector([](AtomicFile::Step) { return true; });
  // Straight through the store: no frame runs until the undo.
  ASSERT_TRUE(world.Store().SetSomeMAINGROUPTrByTrSeq(0, 1, {{"position_x", "3"}}, XMLManager::SaveMode::Queued));
  // Makes the queued move fail now, so the undo below finds a failure that no frame has taken yet.
  world.Store().FlushSaves();
  AtomicFile::SetFaultInjector(nullptr);
  world.Manager().SAlertView.Get()->thisText->text.clear();
  // Called directly because Press goes through the button and runs frames; the refusal has to show
  // in the toast before the next frame.
  world.Manager().Undo();
  EXPECT_EQ(world.ToastText(), Localization::Get("Scene.UndoFailed"));
  world.Frames(2);
  EXPECT_EQ(FileBytes(), placed);
  ASSERT_NE(world.Placed(1), nullptr);
  // If the history pointed at another state than the store holds, the next undo would start from
  // the wrong step.
  EXPECT_EQ(world.Manager().History().Current(), world.Store().StageSnapshot());
  EXPECT_TRUE(ButtonAt(kUndo).interactable);
  EXPECT_TRUE(ButtonAt(kRedo).interactable) << "the move that was not saved";
  world.Press(kUndo);
  EXPECT_EQ(world.Placed(1), nullptr) << "the undo before the move is still there";
}

TEST_F(StageUndoTest, ASnapshotThatDoesNotFitIsRefusedAndChangesNothing) {
  ASSERT_NE(world.Manager().CreateChar(0, 0), nullptr);
  XMLManager& store = world.Store();
  const std::string good = store.StageSnapshot();
  const std::string before = FileBytes();
  std::string lacking = good;
  // Cuts everything from group 6 to the end, and the loop closes MAIN again, so this snapshot is
  // well formed but incomplete. Should the group not be found, erase throws, so the case can't
  // pass unnoticed.
  lacking.erase(lacking.find("<ITEM_GROUP group_seq=\"6\">"));
  for (const std::string& bad : {lacking + "</MAIN>", good.substr(0, good.size() / 2), std::string("<MAIN/>"),
                                 std::string()}) {
    EXPECT_FALSE(store.RestoreStage(bad)) << bad;
    // Checked after each refusal, so a restore that replaced part of the stage before giving up is
    // caught along with the snapshot that caused it.
    EXPECT_EQ(store.StageSnapshot(), good) << bad;
  }
  EXPECT_EQ(FileBytes(), before);
}

}  // namespace
}  // namespace meow::test

namespace meow::test {
namespace {

// The tutorial demonstrates on the real screen (the slot and capture panels
// open and close); none of it is the player's edit.
TEST(StageUndoVisitTest, TheGuidedTutorialOfTheFirstVisitLeavesNothingToUndo) {
  // Builds its own world because the fixture opens the stage with the tutorial marked as finished.
  StageWorld world;
  if (!world.Ready()) GTEST_SKIP() << "the packaged assets are not built";
  world.MakeCharacters(1);
  // Has to come after the world is built, which deletes all preferences, and before the scene is
  // loaded.
  Preferences::SetInt(MainTutorialCanvas::kFinishedKey, 0);
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("MainScene"));
  world.Frames(40);
  auto* tutorial = GameObject::FindObjectOfType<MainTutorialCanvas>();
  ASSERT_NE(tutorial, nullptr);
  const std::string before = world.Store().StageSnapshot();
  std::set<CanvasState> shown;
  // Limited to eight steps, so a tutorial that never finishes fails the check below instead of
  // looping forever.
  for (int step = 0; step < 8 && !MainTutorialCanvas::Finished(); ++step) {
    tutorial->PopupWithFunc();
    world.Frames(40);
    // Collected after every step because the panels close again; the state at the end wouldn't
    // show that they had been open.
    shown.insert(world.Manager().canvasState);
  }
  EXPECT_TRUE(MainTutorialCanvas::Finished());
  EXPECT_TRUE(shown.contains(CanvasState::slCanvas) && shown.contains(CanvasState::captureCanvas))
      << "the demonstration opens the slot and capture panels";
  EXPECT_EQ(world.Store().StageSnapshot(), before);
  // Equal snapshots alone would also allow an edit that was made and then reversed; the history
  // must not have recorded a step either.
  EXPECT_FALSE(world.Manager().History().CanUndo());
}

}  // namespace
}  // namespace meow::test
