// Pictures of the real main screen through the capture panel and the game's
// renderer: without the background nothing drawn is transparent; the double
// size option renders twice the screen's width and height.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "StageWorld.h"
#include "engine/base/AtomicFile.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/SceneRenderer.h"
#include "data/StagePicture.h"
#include "engine/ui/Toggle.h"
#include "services/ScriptedGallery.h"
#include "stage/CaptureCanvas.h"

namespace meow::test {
namespace {

// Ends with a slash so that the name of a control can be appended directly.
constexpr const char* kBar = "Canvas/CapturePanel/CaptureBG/BottomBar/";
constexpr int kW = 1080;
constexpr int kH = 1920;

class CaptureRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping returns from SetUp only; TearDown still runs, which is harmless because it just
    // clears the gallery.
    if (!world.Ready()) GTEST_SKIP() << "the packaged assets are not built";
    renderer.MakeCurrent();
    Gallery::Use(gallery);
    world.OpenStageWithCatOnBackground();
    // A failed ASSERT inside the helper returns from the helper alone, so it is looked up here
    // before the test goes on with a half-built stage.
    ASSERT_FALSE(HasFailure());
    world.Press("Canvas/MainPanel/SafeArea/CaptureButton");
    capture = world.Find("Canvas/CapturePanel")->GetComponent<CaptureCanvas>();
    ASSERT_NE(capture, nullptr);
  }
  void TearDown() override { Gallery::Use(nullptr); }
  void SetToggle(const char* name, bool on) {
    world.Find(std::string(kBar) + name)->GetComponent<Toggle>()->SetIsOn(on);
    world.Frames(2);
  }
  // The stored PNG of one capture, decoded (kept under stage-captures too).
  PixelBuffer Take(const char* file) {
    // The order inside the braces matters: elements of a braced list are evaluated left to right,
    // so png_.size() is read after TakeBytes has stored the new picture. A picture that cannot be
    // decoded becomes an empty buffer, and the size checks of the tests then fail.
    return PngCodec::Decode({reinterpret_cast<const uint8_t*>(TakeBytes(file).data()), png_.size()})
        .value_or(PixelBuffer());
  }
  // The gallery is emptied first, so the single entry left afterwards is the new capture, whatever
  // its name. The result refers to png_ and holds the new bytes only until the next call.
  const std::string& TakeBytes(const char* file) {
    gallery->pictures.clear();
    world.Press(std::string(kBar) + "CaptureButton");
    world.Frames(8);
    EXPECT_EQ(gallery->pictures.size(), 1u);
    png_ = gallery->pictures.empty() ? std::string() : gallery->pictures.begin()->second;
    const std::filesystem::path folder = std::filesystem::path(MEOW_BINARY_DIR) / "stage-captures";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(AtomicFile::Write(folder / file, png_));
    return png_;
  }
  // The alpha at a point given as a fraction of the picture.
  static int AlphaAt(const PixelBuffer& picture, float fx, float fy) {
    // The factor is the size minus one, so 1 gives the last column or row and stays inside the
    // picture. At 1080 by 1920, 0.5 gives column 539 and row 959.
    return picture.At(static_cast<int>(fx * (picture.width - 1)), static_cast<int>(fy * (picture.height - 1)))[3];
  }

  StageWorld world;
  // Has to stay above the renderer: members are built in the order of declaration, and the
  // renderer is made from this surface.
  HeadlessSurface surface{kW, kH};
  SceneRenderer renderer{surface.Renderer()};
  CaptureCanvas* capture = nullptr;
  std::shared_ptr<ScriptedGallery> gallery = std::make_shared<ScriptedGallery>();
  std::string png_;
};

TEST_F(CaptureRenderTest, WithoutTheBackgroundTheCornersAreTransparentAndTheCatOpaque) {
  SetToggle("Background", false);
  const PixelBuffer picture = Take("transparent_capture.png");
  ASSERT_EQ(picture.channels, 4);
  EXPECT_EQ(picture.width, kW);
  EXPECT_EQ(picture.height, kH);
  // The four corners and a point near the left edge at half height.
  for (const auto& [fx, fy] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {0.05f, 0.5f}}) {
    EXPECT_EQ(AlphaAt(picture, fx, fy), 0) << fx << "," << fy;
  }
  EXPECT_EQ(AlphaAt(picture, 0.5f, 0.5f), 255) << "the cat's face in the middle";
}

TEST_F(CaptureRenderTest, TheDoubleSizeOptionRendersTwiceTheScreenWithTheSameFrame) {
  SetToggle("Background", false);
  SetToggle("DoubleSize", true);
  const PixelBuffer big = Take("double_capture.png");
  // The picture is 2160 by 3840, yet the points are given as fractions, so the checks below look
  // at the same spots as in the single size test.
  EXPECT_EQ(big.width, 2 * kW);
  EXPECT_EQ(big.height, 2 * kH);
  ASSERT_EQ(big.channels, 4);
  EXPECT_EQ(AlphaAt(big, 0, 0), 0);
  EXPECT_EQ(AlphaAt(big, 0.5f, 0.5f), 255);
  EXPECT_EQ(AlphaAt(big, 0.05f, 0.5f), 0) << "the same view, not a larger one";
  // With the background and the option off again: the screen's size, opaque everywhere.
  SetToggle("DoubleSize", false);
  SetToggle("Background", true);
  const PixelBuffer full = Take("full_capture.png");
  EXPECT_EQ(full.width, kW);
  EXPECT_EQ(AlphaAt(full, 0, 0), 255);
  EXPECT_EQ(AlphaAt(full, 1, 1), 255);
}

TEST_F(CaptureRenderTest, ThePictureCarriesTheStageItShowsWithItsCharacter) {
  // The stage is read back out of the PNG's own bytes, not from the scene data file.
  const StagePicture::Reading reading = StagePicture::Read(TakeBytes("stage_capture.png"));
  ASSERT_EQ(reading.status, StagePicture::Status::Holds);
  pugi::xml_node main = reading.stage->child("MAIN");
  pugi::xml_node chars = main.find_child_by_attribute("ITEM_GROUP", "group_seq", "0");
  ASSERT_TRUE(chars.child("TR_CHAR").child("TR"));
  // The placed record points to its character by number, so the WEAR entry with that number has to
  // travel along for the picture to be complete.
  const std::string used = chars.child("TR_CHAR").child("TR").attribute("used_seq").value();
  EXPECT_TRUE(chars.find_child_by_attribute("WEAR", "wear_seq", used.c_str()));
  EXPECT_FALSE(chars.find_child_by_attribute("WEAR", "wear_seq", "-1")) << "the making record stays home";
  pugi::xml_node bg = main.find_child_by_attribute("ITEM_GROUP", "group_seq", "1");
  const std::string placedBg = bg.child("TR_CHAR").child("TR").attribute("used_seq").value();
  // Compared with the live store, so the test does not depend on which background the helper
  // chose.
  EXPECT_EQ(placedBg, world.Store().SelectGroup(world.Store().nodeMAIN, 1).child("TR_CHAR").child("TR")
                          .attribute("used_seq").value());
  // pugixml gives an empty string for missing nodes, so the comparison above would also hold if
  // neither side had a background.
  EXPECT_FALSE(placedBg.empty());
}

}  // namespace
}  // namespace meow::test
