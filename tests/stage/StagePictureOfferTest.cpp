// Opening a picture on the real main screen: a captured one brings its stage
// back after the question; others say why and leave the file alone.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "StageWorld.h"
#include "data/ItemGetRoot.h"
#include "data/StagePicture.h"
#include "data/StringInfo.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/CompositeFormat.h"
#include "engine/base/Localization.h"
#include "engine/core/Input.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/SceneRenderer.h"
#include "game/InGameManager.h"
#include "services/ScriptedGallery.h"
#include "stage/CaptureCanvas.h"
#include "support/TempDir.h"
#include "support/TextFile.h"
#include "ui/AlertView.h"

namespace meow::test {
namespace {

// Sends a captured picture round the whole path a player's picture takes: capture panel to
// scripted gallery, gallery to a file in a temporary folder, file through the opened-file queue to
// the alert. The tests read the alert's text and compare the stage file before and after, so an
// unwanted change shows as a difference in its text. The stage starts with a background and a cat,
// which is trSeq 1; objects a test adds are numbered on from 2.
class StagePictureOfferTest : public ::testing::Test {
 protected:
  // A fatal failure inside a helper only leaves that helper, so the last line checks for one and
  // stops here. Googletest then skips the test body.
  void SetUp() override {
    if (!world.Ready()) GTEST_SKIP() << "the packaged assets are not built";
    renderer.MakeCurrent();
    Gallery::Use(gallery);
    world.OpenStageWithCatOnBackground();
    ASSERT_FALSE(HasFailure());
  }
  // Googletest calls this after a skipped or failed SetUp too, so it must not rely on an open
  // stage.
  void TearDown() override { Gallery::Use(nullptr); }

  // Captures through the capture panel and comes back to the main screen.
  std::string CaptureFile() {
    world.Press("Canvas/MainPanel/SafeArea/CaptureButton");
    world.Press("Canvas/CapturePanel/CaptureBG/BottomBar/CaptureButton");
    world.Frames(8);
    EXPECT_EQ(gallery->pictures.size(), 1u);
    const std::filesystem::path path = dir.Path() / "captured.png";
    // The size check above records a failure but goes on, so begin() is guarded here against an
    // empty gallery.
    EXPECT_TRUE(AtomicFile::Write(path, gallery->pictures.empty() ? std::string() : gallery->pictures.begin()->second));
    world.Find("Canvas/CapturePanel")->GetComponent<CaptureCanvas>()->ChangeCanvasToMain();
    world.Frames(30);
    return path.string();
  }
  // Gives the alert's text, or an empty string when no alert is up. A comparison with a message
  // therefore also proves that the alert is showing.
  std::string Open(const std::string& path) {
    Input::QueueOpenedFile(path);
    world.Frames(2);
    const AlertView& alert = *world.Manager().alertView;
    return alert.goPanel->ActiveSelf() ? alert.thisText->text : std::string();
  }
  std::string File() { return ReadText(world.StageFile()); }

  StageWorld world;
  HeadlessSurface surface{1080, 1920};
  // Built from the surface's renderer, so the surface has to be declared first.
  SceneRenderer renderer{surface.Renderer()};
  std::shared_ptr<ScriptedGallery> gallery = std::make_shared<ScriptedGallery>();
  TempDir dir{"meow-picture"};
};

TEST_F(StagePictureOfferTest, CaptureClearOpenBringsTheStageBackAsTheFileWas) {
  const std::string picture = CaptureFile();
  const std::string before = File();
  world.Manager().ClearAll();
  world.Frames(2);
  // Without this difference the final comparison could pass although nothing was loaded.
  ASSERT_NE(File(), before);
  ASSERT_EQ(world.Placed(1), nullptr);

  EXPECT_EQ(Open(picture), Localization::Get(StringInfo::PictureAsk));
  EXPECT_NE(File(), before) << "nothing changes before the player agrees";
  world.AnswerYes();
  world.Frames(2);
  EXPECT_EQ(File(), before);
  EXPECT_NE(world.Placed(1), nullptr) << "the stage is rebuilt from the file";
  EXPECT_EQ(world.Manager().alertView->thisText->text, Localization::Get(StringInfo::SLLoadAl))
      << "everything in it is the player's";
}

// A load is one edit of the stage: one undo brings back the stage before
// it, one redo the picture's. Characters it added stay on the shelf.
TEST_F(StagePictureOfferTest, ALoadIsOneUndoStep) {
  const std::string picture = CaptureFile();
  // Takes the pictured cat out of the made characters after the capture, so the load has to add it
  // again.
  ASSERT_TRUE(world.Store().RemoveOneMAIN_GROUP_WEAR(0, 0));
  world.Manager().ClearAll();
  // The animal becomes trSeq 2 because the numbering goes on after the cat's 1. Placed(1) and
  // Placed(2) thus tell the picture's stage from the one before the load.
  ASSERT_NE(world.Manager().CreateAnimal(4, 1, "Animal_1"), nullptr);
  world.Frames(2);
  // The snapshot covers the placed stage but not the made characters: undo must give this same
  // text back although the added cat stays among them.
  const std::string before = world.Store().StageSnapshot();
  Open(picture);
  world.AnswerYes();
  world.Frames(2);
  world.Manager().alertView->OnDismissButtonClick();
  world.Frames(30);
  ASSERT_NE(world.Placed(1), nullptr);
  ASSERT_TRUE(world.Store().IsOneMAINWEARByWearSeq(0)) << "the pictured cat joins the made ones";
  const std::string loaded = world.Store().StageSnapshot();

  world.Press("Canvas/MainPanel/SafeArea/UndoButton");
  EXPECT_EQ(world.Store().StageSnapshot(), before);
  EXPECT_EQ(world.Placed(1), nullptr);
  EXPECT_NE(world.Placed(2), nullptr) << "the animal placed before the load is back";
  EXPECT_TRUE(world.Store().IsOneMAINWEARByWearSeq(0));

  world.Press("Canvas/MainPanel/SafeArea/RedoButton");
  EXPECT_EQ(world.Store().StageSnapshot(), loaded);
  EXPECT_NE(world.Placed(1), nullptr);
  EXPECT_EQ(world.Placed(2), nullptr);
}

// A picture's stage of `counts[g]` records in each group g (the records
// themselves as a capture writes them).
std::string Crowded(const std::array<int, 7>& counts) {
  std::string text = "<MAIN>";
  int trSeq = 0;
  for (int g = 0; g < 7; ++g) {
    text += "<ITEM_GROUP group_seq=\"" + std::to_string(g) + "\"><TR_CHAR>";
    for (int n = 0; n < counts[g]; ++n) {
      // Backgrounds take 0 and leave the counter alone; the other groups share one rising number.
      // For {10, 1, 10, 10, 10, 10, 30} group 0 gets 1 to 10, group 2 gets 11 to 20, and group 6
      // ends at 80.
      text += "<TR tr_seq=\"" + std::to_string(g == 1 ? 0 : ++trSeq) +
              "\" used_seq=\"1\" position_x=\"0\" position_y=\"0\" scale=\"1\" tr_order=\"1\" is_reversed=\"False\"/>";
    }
    text += "</TR_CHAR></ITEM_GROUP>";
  }
  return StagePicture::Embed(*PngCodec::Encode(PixelBuffer(8, 8, 3)), text + "</MAIN>");
}

TEST_F(StagePictureOfferTest, APictureThatPlacesMoreThanAStageCanIsRefused) {
  // The refused cases go one over a single limit: 11 of 10, 2 of 1, 31 of 30. The last case fills
  // all seven groups exactly and must still reach the question, so the limits are per group and
  // inclusive.
  const struct {
    const char* name;
    std::array<int, 7> counts;
    std::string_view message;
  } cases[] = {
      {"eleven characters", {11, 0, 0, 0, 0, 0, 0}, StringInfo::PictureTooFull},
      {"two backgrounds", {0, 2, 0, 0, 0, 0, 0}, StringInfo::PictureTooFull},
      {"eleven animals", {0, 0, 0, 0, 11, 0, 0}, StringInfo::PictureTooFull},
      {"thirty-one stickers", {0, 0, 0, 0, 0, 0, 31}, StringInfo::PictureTooFull},
      {"every kind at its limit", {10, 1, 10, 10, 10, 10, 30}, StringInfo::PictureAsk},
  };
  const std::string before = File();
  for (const auto& c : cases) {
    const std::filesystem::path path = dir.Path() / "crowded.png";
    ASSERT_TRUE(AtomicFile::Write(path, Crowded(c.counts)));
    EXPECT_EQ(Open(path.string()), Localization::Get(c.message)) << c.name;
    world.Frames(30);
    // Dismissing is not agreeing, so even the case that gets the question must leave the file as
    // it was.
    world.Manager().alertView->OnDismissButtonClick();
    world.Frames(30);
    EXPECT_EQ(File(), before) << c.name;
  }
}

TEST_F(StagePictureOfferTest, OtherPicturesSayWhyAndChangeNothing) {
  std::string damaged = ReadText(CaptureFile());
  // Flips one bit and keeps the length. The chunk's type can still be found, so the picture counts
  // as damaged and not as one without a stage.
  damaged[damaged.find("zTXt") + 40] ^= 0x20;
  std::string cut = ReadText(dir.Path() / "captured.png");
  // Keeps the chunk's type and the bytes just after it but drops the rest of the file.
  cut.resize(cut.find("zTXt") + 60);
  // A plain picture and a file that is no picture share one message; a stage that starts but
  // cannot be read whole gets another.
  const struct {
    const char* name;
    std::string bytes;
    std::string_view message;
  } cases[] = {
      {"elsewhere.png", *PngCodec::Encode(PixelBuffer(8, 8, 3)), StringInfo::PictureNoStage},
      {"forged.png", damaged, StringInfo::PictureDamaged},
      {"truncated.png", cut, StringInfo::PictureDamaged},
      {"words.png", "not a picture", StringInfo::PictureNoStage},
  };
  const std::string before = File();
  for (const auto& c : cases) {
    const std::filesystem::path path = dir.Path() / c.name;
    ASSERT_TRUE(AtomicFile::Write(path, c.bytes));
    EXPECT_EQ(Open(path.string()), Localization::Get(c.message)) << c.name;
    world.Frames(30);
    world.Manager().alertView->OnDismissButtonClick();
    world.Frames(30);
    EXPECT_EQ(File(), before) << c.name;
  }
  // No file of this name was written, which gives a third message, apart from the one for bytes
  // that are no picture.
  EXPECT_EQ(Open((dir.Path() / "missing.png").string()), Localization::Get(StringInfo::PictureUnreadable));
  EXPECT_EQ(File(), before);
}

TEST_F(StagePictureOfferTest, WhatThePlayerDoesNotOwnIsPlacedAllTheSameAndMarkedUntilUnlocked) {
  InMainManager& manager = world.Manager();
  world.MakeCharacter({"018012"});  // character 1 wears an advert part nobody watched for
  // The order of these calls fixes the trSeq values in the table below: character 2, animals 3 to
  // 5, sticker 6. The background takes no number from this row.
  ASSERT_NE(manager.CreateChar(0, 1), nullptr);
  ASSERT_NE(manager.CreateAnimal(4, 1, "Animal_1"), nullptr);
  ASSERT_NE(manager.CreateAnimal(4, 3, "Animal_3"), nullptr);
  ASSERT_NE(manager.CreateAnimal(4, 5, "Animal_5"), nullptr);
  ASSERT_NE(manager.CreateObjectText(6, 1, "Text_1"), nullptr);
  manager.SetBG(4);
  world.Frames(2);
  const std::string picture = CaptureFile();
  manager.ClearAll();
  world.Frames(2);
  Open(picture);
  world.AnswerYes();
  world.Frames(2);
  // Four things are not owned: objects 2, 4 and 6 and the background.
  EXPECT_EQ(world.Manager().alertView->thisText->text,
            CompositeFormat(Localization::Get(StringInfo::PictureNotOwned), {4}));
  const struct {
    int trSeq;
    const char* what;
    bool marked;
  } placed[] = {
      {1, "a character of the default parts", false},
      {2, "a character wearing an advert part", true},
      {3, "a free animal", false},
      {4, "an advert animal", true},
      {5, "a three-advert animal, free on the stage", false},
      {6, "a free sticker behind a tab that must be bought", true},
  };
  for (const auto& p : placed) {
    ASSERT_NE(world.Placed(p.trSeq), nullptr) << p.what << " is placed all the same";
    EXPECT_EQ(world.Placed(p.trSeq)->ShowsNotOwned(), p.marked) << p.what;
  }
  EXPECT_TRUE(world.Find("Stage/BackgroundNotOwnedMark")->ActiveSelf()) << "an advert background";

  // Unlocked later: the mark goes at once, the others stay.
  ASSERT_TRUE(InGameManager::Instance->AddItem("animal_seq", "Animal_3", ItemGetRoot::AD));
  // The checks follow with no frame in between, so the refresh itself has to update the marks.
  // Animal 4 loses its mark and the count falls from 4 to 3.
  InGameManager::Instance->RefreshGetItem();
  EXPECT_FALSE(world.Placed(4)->ShowsNotOwned());
  EXPECT_TRUE(world.Placed(2)->ShowsNotOwned());
  EXPECT_EQ(world.Manager().NotOwnedCount(), 3);
}

}  // namespace
}  // namespace meow::test
