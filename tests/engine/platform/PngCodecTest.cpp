#include "TempPath.h"
#include "engine/platform/PngCodec.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace meow {
namespace {

PixelBuffer Gradient(int w, int h, int channels) {
  PixelBuffer image(w, h, channels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 13);
      p[2] = static_cast<uint8_t>((x ^ y) * 5);
      if (channels == 4) p[3] = static_cast<uint8_t>((x + y) * 3);
    }
  }
  return image;
}

class PngRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixelsAsRgba) {
  const int channels = GetParam();
  const PixelBuffer image = Gradient(37, 21, channels);
  auto bytes = PngCodec::Encode(image);
  ASSERT_TRUE(bytes);
  auto decoded = PngCodec::Decode({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width, 37);
  ASSERT_EQ(decoded->height, 21);
  ASSERT_EQ(decoded->channels, 4);
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 37; ++x) {
      for (int c = 0; c < 3; ++c) ASSERT_EQ(decoded->At(x, y)[c], image.At(x, y)[c]) << x << "," << y;
      ASSERT_EQ(decoded->At(x, y)[3], channels == 4 ? image.At(x, y)[3] : 255);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Channels, PngRoundTrip, ::testing::Values(3, 4));

TEST(PngCodec, RejectsBrokenInput) {
  auto bytes = PngCodec::Encode(Gradient(16, 16, 4));
  ASSERT_TRUE(bytes);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  EXPECT_FALSE(PngCodec::Decode({data, bytes->size() / 2}));  // truncated
  EXPECT_FALSE(PngCodec::Decode({data, 8}));                  // signature only
  std::string garbage(100, 'x');
  EXPECT_FALSE(PngCodec::Decode({reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size()}));
  EXPECT_FALSE(PngCodec::Encode(PixelBuffer()));
  PixelBuffer wrongSize(4, 4, 4);
  wrongSize.pixels.resize(10);
  EXPECT_FALSE(PngCodec::Encode(wrongSize));
}

TEST(PngCodec, WritesAndReadsFiles) {
  const auto path = test::TempPath("meow_png_codec_test.png");
  ASSERT_TRUE(PngCodec::WriteFile(path, Gradient(8, 8, 3)));
  auto read = PngCodec::ReadFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->At(3, 5)[1], 5 * 13);
  std::filesystem::remove(path);
  EXPECT_FALSE(PngCodec::ReadFile(path));
  EXPECT_FALSE(PngCodec::WriteFile("/nonexistent-dir/x.png", Gradient(2, 2, 3)));
}

}  // namespace
}  // namespace meow
