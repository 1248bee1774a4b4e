/*
 * Plays saving and loading a slot against a store on disk and reads the outcome from the alert's
 * text. Each test selects a slot, clicks, checks the question and answers it with Yes. One makes
 * the file write fail and the other takes a group out of a slot; both then check that the earlier
 * data is still there.
 */
#include <gtest/gtest.h>

#include "BareAlertView.h"
#include "data/DataTestEnv.h"
#include "data/XMLManager.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Localization.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/layout/EngineSystems.h"
#include "stage/SLCanvas.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

// The slot screen's save and load answers, without toggles on screen.
class SLCanvasTest : public ::testing::Test {
 protected:
  SLCanvasTest() {
    EngineSystems::Install(engine);
    TweenUtil::isTweening = false;
    store = GameObject::Create("XMLManager")->AddComponent<XMLManager>();
    EXPECT_TRUE(test::DataTestEnv::Start(*store));
    Localization::LoadSheet(
        "key,Korean,English,Japanese\n"
        "Scene.Main.SaveSlot,a,Save {0}?,c\n"
        "Scene.Main.OverwriteSlot,a,Overwrite {0}?,c\n"
        "Scene.Main.LoadSlot,a,Load {0}?,c\n"
        "Scene.Main.Saved,a,Saved,c\n"
        "Scene.Main.SaveSlotFailed,a,Not saved,c\n"
        "Scene.Main.LoadSlotFailed,a,Not loaded,c\n"
        "Scene.Main.ScreenLoaded,a,Loaded,c\n");
    Localization::SetLanguage("English");
    alert = test::BareAlertView();
    screen = GameObject::Create("SLPanel")->AddComponent<SLCanvas>();
    screen->alertView = alert;
  }
  ~SLCanvasTest() override {
    // The injector is global, and a failed ASSERT can leave a test before it is removed there.
    AtomicFile::SetFaultInjector(nullptr);
    TweenUtil::isTweening = false;
  }

  std::string Message() { return alert->goPanel->ActiveSelf() ? alert->thisText->text : std::string(); }
  // Answers Yes once the question has popped up.
  void Yes() {
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
    alert->OnPressOKButton();
  }
  // Sets the selection directly, as no toggles exist here. Slots count from 0 and the questions
  // from 1, so slot 4 is asked about as 5.
  void Select(int slot) {
    screen->isSel = true;
    screen->selectedSlot = slot;
  }

  test::DataTestEnv env;
  Engine engine;
  XMLManager* store = nullptr;
  AlertView* alert = nullptr;
  SLCanvas* screen = nullptr;
};

TEST_F(SLCanvasTest, AFailedSaveSaysSoAndTheFileKeepsTheOldSlot) {
  Select(4);
  screen->OnSaveClick();
  EXPECT_EQ(Message(), "Save 5?");
  Yes();
  EXPECT_EQ(Message(), "Saved");
  // Placed after the first save, so stage and slot now differ and an overwrite that got through
  // would show.
  ASSERT_TRUE(store->CreateOneMAINGROUPTr(2, 1, 3, CharTr()));
  LogCapture log;
  AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::Write; });
  screen->OnSaveClick();
  EXPECT_EQ(Message(), "Overwrite 5?");
  Yes();
  EXPECT_EQ(Message(), "Not saved");
  AtomicFile::SetFaultInjector(nullptr);
  // A second store reads the file afresh; the first one's memory would not prove what is on disk.
  DataStore again;
  test::DataTestEnv::MarkStarted();
  ASSERT_TRUE(test::DataTestEnv::Start(again));
  ASSERT_TRUE(again.LoadAllSLOTGROUPTr(4, 2));
  EXPECT_TRUE(again.listMAIN_ObjTr.empty());
}

TEST_F(SLCanvasTest, ASlotMissingGroupsIsNotLoadedAndTheStageStays) {
  ASSERT_TRUE(store->SaveMainToSlotXML(2));
  pugi::xml_node slot = store->SelectSlot(2);
  slot.remove_child(store->SelectGroup(slot, 3));
  // Placed after the slot was saved, so the slot does not hold it. A load that went through, even
  // in part, would take it off the stage.
  ASSERT_TRUE(store->CreateOneMAINGROUPTr(2, 1, 3, CharTr()));
  Select(2);
  screen->OnLoadClick();
  EXPECT_EQ(Message(), "Load 3?");
  LogCapture log;
  Yes();
  EXPECT_EQ(Message(), "Not loaded");
  EXPECT_TRUE(store->IsOneMAINGROUPTrByTrSeq(2, 1));
}

}  // namespace
}  // namespace meow
