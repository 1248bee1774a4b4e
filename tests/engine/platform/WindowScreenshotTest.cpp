#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TempPath.h"
#include "AppRun.h"
#include "engine/platform/PngCodec.h"

namespace meow {
namespace {

bool ColourNear(const uint8_t* p, int r, int g, int b) {
  return std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
}

::testing::AssertionResult Shows(const uint8_t* p, int r, int g, int b) {
  if (ColourNear(p, r, g, b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "found " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
}

// The real window under Xvfb: scripts/window_screenshot.sh runs the game in a
// window on a 720 x 1280 virtual screen and grabs the screen with xwd.
TEST(WindowScreenshot, TheRealWindowShowsTheLetterboxedScene) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1 && command -v Xvfb > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "Xvfb is not installed";
  }
  ASSERT_TRUE(std::filesystem::exists(test::GameBinary()));
  const auto out = test::TempPath("meow_window_screenshot.png");
  std::filesystem::remove(out);
  const std::string command = std::string("'") + MEOW_SOURCE_DIR + "/scripts/window_screenshot.sh' '" +
                              out.string() + "' '" + test::GameBinary().string() + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "script failed";
  auto shot = PngCodec::ReadFile(out);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 720);
  ASSERT_EQ(shot->height, 1280);

  // The window: the bounding box of everything that is not the black root.
  int x0 = shot->width, y0 = shot->height, x1 = -1, y1 = -1;
  for (int y = 0; y < shot->height; ++y) {
    for (int x = 0; x < shot->width; ++x) {
      if (ColourNear(shot->At(x, y), 0, 0, 0)) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  ASSERT_GT(x1, x0);
  const float w = static_cast<float>(x1 - x0 + 1);
  const float h = static_cast<float>(y1 - y0 + 1);
  EXPECT_NEAR(w / h, 9.0f / 16.0f, 0.02f);  // portrait 9:16
  EXPECT_GT(h, 600);
  // Scene points in 1080 x 1920 logical pixels, scaled into the window.
  const auto at = [&](float lx, float ly) {
    return shot->At(x0 + static_cast<int>(lx / 1080 * w), y0 + static_cast<int>(ly / 1920 * h));
  };
  EXPECT_TRUE(Shows(at(40, 40), 245, 227, 199));     // camera clear colour
  EXPECT_TRUE(Shows(at(290, 720), 240, 128, 32));    // cat
  EXPECT_TRUE(Shows(at(540, 1890), 77, 140, 204));   // panel
  EXPECT_TRUE(Shows(at(300, 1590), 255, 153, 51));   // button
}

}  // namespace
}  // namespace meow
