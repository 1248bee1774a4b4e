/*
 * Runs the built game on short scripts and checks what it drew and how it reports a failed step.
 * RunScenario supplies the exit code, the log and the folder in which the captures land; PixelIs
 * and InkPixels then compare decoded PNG pixels with known colours. Coordinates are pixels of a
 * 1080 by 1920 image with y counted from the top, so they have to follow a change of the demo
 * scene's layout.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempPath.h"
#include "AppRun.h"
#include "engine/platform/PngCodec.h"

namespace meow {
namespace {

struct Rgb {
  int r, g, b;
};

::testing::AssertionResult PixelIs(const PixelBuffer& image, int x, int y, Rgb want, int tolerance = 6) {
  // Each channel may be off by tolerance on its own.
  const uint8_t* p = image.At(x, y);
  if (std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
      std::abs(p[2] - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << int(p[0]) << "," << int(p[1])
                                       << "," << int(p[2]) << " not " << want.r << "," << want.g << "," << want.b;
}

// Leaves out column x1 and row y1. The wide tolerance of 40 takes in the blended edges of letters:
// an ink red of 70 accepts 30 to 110.
int InkPixels(const PixelBuffer& image, int x0, int y0, int x1, int y1, Rgb ink) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) count += PixelIs(image, x, y, ink, 40) ? 1 : 0;
  }
  return count;
}

constexpr Rgb kClear{245, 227, 199};
constexpr Rgb kCatOrange{240, 128, 32};
constexpr Rgb kEarBlue{40, 80, 230};
constexpr Rgb kPanel{77, 140, 204};
constexpr Rgb kButton{255, 153, 51};
constexpr Rgb kInk{70, 40, 30};
constexpr Rgb kWhite{255, 255, 255};

// The demo scene captured headless: a real PNG whose pixels show the sprites
// (one of them mirrored), the canvas and the texts.
TEST(DemoCapture, HeadlessCaptureShowsSpritesWidgetsAndText) {
  const auto dir = test::TempPath("meow_demo_capture");
  ASSERT_TRUE(std::filesystem::exists(test::GameBinary())) << test::GameBinary();
  const int code = test::RunScenario(dir,
                                     "scene DemoScene\n"
                                     "wait 2\n"
                                     "capture before.png\n"
                                     "tap Canvas/Panel/TapButton\n"
                                     "tap Canvas/Panel/TapButton\n"
                                     "tap Canvas/Panel/TapButton\n"
                                     "capture after.png\n");
  // The images depend on the script running through, so a failure stops here and shows the game's
  // log.
  ASSERT_EQ(code, 0) << test::ReadText(dir / "log.txt");
  auto before = PngCodec::ReadFile(dir / "before.png");
  auto after = PngCodec::ReadFile(dir / "after.png");
  ASSERT_TRUE(before && after);
  ASSERT_EQ(before->width, 1080);
  ASSERT_EQ(before->height, 1920);

  EXPECT_TRUE(PixelIs(*before, 20, 20, kClear));           // camera clear colour
  EXPECT_TRUE(PixelIs(*before, 290, 700, kCatOrange));     // left cat's face
  // The ear is 53 pixels left of the face at 290. The mirrored cat stands around 1080 - 290 = 790,
  // so its ear is at 843, while 737, where an unmirrored cat would have it, must be orange.
  EXPECT_TRUE(PixelIs(*before, 237, 567, kEarBlue));       // its marked ear on the left...
  EXPECT_TRUE(PixelIs(*before, 843, 567, kEarBlue));       // ...and on the right of the mirrored cat
  EXPECT_TRUE(PixelIs(*before, 737, 567, kCatOrange));
  EXPECT_TRUE(PixelIs(*before, 540, 1900, kPanel));        // bottom panel
  EXPECT_TRUE(PixelIs(*before, 300, 1590, kButton));       // button
  EXPECT_TRUE(PixelIs(*before, 540, 1780, kWhite));        // name field
  EXPECT_GT(InkPixels(*before, 100, 90, 980, 230, kInk), 800);    // "Meowdrobe"
  EXPECT_GT(InkPixels(*before, 100, 950, 980, 1060, kInk), 500);  // Korean label
  EXPECT_GT(InkPixels(*before, 100, 1070, 980, 1180, kInk), 500); // Japanese label

  // The counter label changed from "Taps: 0" to "Taps: 3"; the rest did not.
  int changed = 0;
  // Compares just the red channel over the 680 by 100 pixels around the label.
  for (int y = 1400; y < 1500; ++y) {
    for (int x = 200; x < 880; ++x) changed += before->At(x, y)[0] != after->At(x, y)[0] ? 1 : 0;
  }
  EXPECT_GT(changed, 50);
  EXPECT_TRUE(PixelIs(*after, 290, 700, kCatOrange));
}

TEST(DemoCapture, AFailedExpectationNamesTheLineAndExitsWithOne) {
  const auto dir = test::TempPath("meow_demo_failure");
  ASSERT_TRUE(std::filesystem::exists(test::GameBinary()));
  const int code = test::RunScenario(dir,
                                     "scene DemoScene\n"
                                     "# a comment\n"
                                     "tap Canvas/Panel/TapButton\n"
                                     "expect-text Canvas/Panel/Counter Taps: 5\n"
                                     "capture never.png\n");
  EXPECT_EQ(code, 1);
  const std::string log = test::ReadText(dir / "log.txt");
  EXPECT_NE(log.find("line 4"), std::string::npos) << log;
  EXPECT_NE(log.find("Taps: 1"), std::string::npos) << log;
  // RunScenario emptied the folder beforehand, so the missing file shows that the script stopped
  // at the failed line.
  EXPECT_FALSE(std::filesystem::exists(dir / "never.png"));
}

}  // namespace
}  // namespace meow
