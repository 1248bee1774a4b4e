/*
 * Works out the text rectangle of each of the 16 bubble styles from the ObjectInfo tables and
 * samples the style's picture on a seven by seven grid over it. Each sample must be inside the
 * picture, fully opaque and bright.
 */
#include <gtest/gtest.h>

#include <string>

#include "ContentAssets.h"
#include "data/ObjectInfo.h"

namespace meow {
namespace {

// The text area of each bubble style (the layout tables, in sprite pixels at
// 100 pixels per unit) lies on the bubble's light body, clear of its outline.
class BubbleArt : public ::testing::TestWithParam<int> {};

TEST_P(BubbleArt, TextAreaLiesOnTheBubbleBody) {
  const auto u = static_cast<std::size_t>(GetParam());
  auto img = ContentAssets::ReadPng(ContentAssets::Resources() / "Sprites/TextBox" / ("Bubble_" + std::to_string(u) + ".png"));
  ASSERT_TRUE(img);
  const double w = img->width * ObjectInfo::bubbleWidthRatios[u];
  const double h = (img->height - ObjectInfo::bubbleHeightDowns[u] * 10) * ObjectInfo::bubbleHeightRatios[u];
  const double cx = img->width / 2.0 + ObjectInfo::bubblePosLR[u] * 100;
  // Pixel rows grow downwards, so an upward offset is subtracted: 0.2 units moves the centre 20
  // rows up.
  const double cy = img->height / 2.0 - ObjectInfo::bubblePosUps[u] * 100;
  // Steps 0 to 6 take in both edges as well as the inside.
  for (int i = 0; i <= 6; ++i) {
    for (int j = 0; j <= 6; ++j) {
      const int x = static_cast<int>(cx - w / 2 + w * i / 6.0);
      const int y = static_cast<int>(cy - h / 2 + h * j / 6.0);
      // Must stop the test here, since p below would index outside the pixel buffer.
      ASSERT_TRUE(x >= 0 && y >= 0 && x < img->width && y < img->height) << x << "," << y;
      const std::size_t p = (static_cast<std::size_t>(y) * static_cast<std::size_t>(img->width) + static_cast<std::size_t>(x)) * 4;
      // The weights 3, 6 and 1 add up to 10, so a grey of 200 gives exactly 200 and fails the
      // check.
      const int luminance = (img->rgba[p] * 3 + img->rgba[p + 1] * 6 + img->rgba[p + 2]) / 10;
      EXPECT_EQ(img->rgba[p + 3], 255) << "style " << u << " at " << x << "," << y;
      EXPECT_GT(luminance, 200) << "style " << u << " at " << x << "," << y << " is not on the light body";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, BubbleArt, ::testing::Range(0, 16));

}  // namespace
}  // namespace meow
