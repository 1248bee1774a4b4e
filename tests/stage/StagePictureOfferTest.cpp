// Opening a picture on the real main screen: a captured one brings its stage
// back after the question; others say why and leave the file alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StageWorld.h"
#include "data/StagePicture.h"
#include "data/StringInfo.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Localization.h"
#include "engine/core/Input.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/SceneRenderer.h"
#include "services/ScriptedGallery.h"
#include "stage/CaptureCanvas.h"
#include "support/TempDir.h"
#include "support/TextFile.h"
#include "ui/AlertView.h"

namespace meow::test {
namespace {

class StagePictureOfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!world.Ready()) GTEST_SKIP() << "the packaged assets are not built";
    renderer.MakeCurrent();
    Gallery::Use(gallery);
    world.OpenStageWithCatOnBackground();
    ASSERT_FALSE(HasFailure());
  }
  void TearDown() override { Gallery::Use(nullptr); }

  // Captures through the capture panel and comes back to the main screen.
  std::string CaptureFile() {
    world.Press("Canvas/MainPanel/SafeArea/CaptureButton");
    world.Press("Canvas/CapturePanel/CaptureBG/BottomBar/CaptureButton");
    world.Frames(8);
    EXPECT_EQ(gallery->pictures.size(), 1u);
    const std::filesystem::path path = dir.Path() / "captured.png";
    EXPECT_TRUE(AtomicFile::Write(path, gallery->pictures.empty() ? std::string() : gallery->pictures.begin()->second));
    world.Find("Canvas/CapturePanel")->GetComponent<CaptureCanvas>()->ChangeCanvasToMain();
    world.Frames(30);
    return path.string();
  }
  std::string Open(const std::string& path) {
    Input::QueueOpenedFile(path);
    world.Frames(2);
    const AlertView& alert = *world.Manager().alertView;
    return alert.goPanel->ActiveSelf() ? alert.thisText->text : std::string();
  }
  std::string File() { return ReadText(world.StageFile()); }

  StageWorld world;
  HeadlessSurface surface{1080, 1920};
  SceneRenderer renderer{surface.Renderer()};
  std::shared_ptr<ScriptedGallery> gallery = std::make_shared<ScriptedGallery>();
  TempDir dir{"meow-picture"};
};

TEST_F(StagePictureOfferTest, CaptureClearOpenBringsTheStageBackAsTheFileWas) {
  const std::string picture = CaptureFile();
  const std::string before = File();
  world.Manager().ClearAll();
  world.Frames(2);
  ASSERT_NE(File(), before);
  ASSERT_EQ(world.Placed(1), nullptr);

  EXPECT_EQ(Open(picture), Localization::Get(StringInfo::PictureAsk));
  EXPECT_NE(File(), before) << "nothing changes before the player agrees";
  world.AnswerYes();
  world.Frames(2);
  EXPECT_EQ(File(), before);
  EXPECT_NE(world.Placed(1), nullptr) << "the stage is rebuilt from the file";
}

TEST_F(StagePictureOfferTest, OtherPicturesSayWhyAndChangeNothing) {
  std::string damaged = ReadText(CaptureFile());
  damaged[damaged.find("zTXt") + 40] ^= 0x20;
  std::string cut = ReadText(dir.Path() / "captured.png");
  cut.resize(cut.find("zTXt") + 60);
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
  EXPECT_EQ(Open((dir.Path() / "missing.png").string()), Localization::Get(StringInfo::PictureUnreadable));
  EXPECT_EQ(File(), before);
}

}  // namespace
}  // namespace meow::test
