/*
 * Tests PngCodec from both ends: pictures it encodes itself must decode to the same pixels, and
 * pictures written by libpng must read alike through ReadFile and ReadPackagedFile. Gradient
 * supplies pixels whose values depend on their position, so swapped rows, columns or channels show
 * up. WriteKind produces colour types that Encode is not asked for here, such as palette and grey.
 * Broken bytes, absent files and a buffer that does not match its size must give an empty or false
 * result.
 */
#include "TempPath.h"
#include "engine/platform/PngCodec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace meow {
namespace {

// The casts wrap at 256: y = 20 gives 260, stored as 4. Pixel (3, 5) holds 21, 65 and (3 ^ 5) * 5
// = 30, plus alpha 24 when there are four channels.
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
  // Both the three-channel and the four-channel source must decode to four channels; the former
  // gains an alpha of 255.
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
  // The size still claims 4 * 4 * 4 = 64 bytes while the buffer holds 10, so encoding by the size
  // alone would read past its end.
  wrongSize.pixels.resize(10);
  EXPECT_FALSE(PngCodec::Encode(wrongSize));
}

TEST(PngCodec, WritesAndReadsFiles) {
  const auto path = test::TempPath("meow_png_codec_test.png");
  ASSERT_TRUE(PngCodec::WriteFile(path, Gradient(8, 8, 3)));
  auto read = PngCodec::ReadFile(path);
  ASSERT_TRUE(read);
  // Green is y * 13 in Gradient, so swapped coordinates would show as 3 * 13 = 39 instead of 65.
  EXPECT_EQ(read->At(3, 5)[1], 5 * 13);
  std::filesystem::remove(path);
  EXPECT_FALSE(PngCodec::ReadFile(path));
  EXPECT_FALSE(PngCodec::WriteFile("/nonexistent-dir/x.png", Gradient(2, 2, 3)));
}

// A PNG of any colour type made by libpng itself; `rows` holds the samples.
bool WriteKind(const char* path, int width, int height, int colorType, int interlace,
               std::vector<png_bytep>* rows) {
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here with a non-zero value, so a failure in a png call
  // below frees the structs, closes the file and returns false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colorType, interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A palette picture stores indices; its colours and their alpha go in chunks of their own, set
  // before png_write_info writes them. Index 1 reads back as (250, 10, 10) with alpha 128.
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[4] = {{0, 0, 0}, {250, 10, 10}, {10, 250, 10}, {10, 10, 250}};
    png_byte alpha[4] = {0, 128, 255, 64};
    png_set_PLTE(png, info, palette, 4);
    png_set_tRNS(png, info, alpha, 4, nullptr);
  }
  png_write_info(png, info);
  png_write_image(png, rows->data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered bytes, so a write error that appears only now still counts as a
  // failure.
  return std::fclose(file) == 0;
}

// The packaged reader gives what the general one gives, for every colour
// type and interlacing, and still refuses damaged bytes.
TEST(PngCodec, APackagedPictureReadsAsTheGeneralReaderReadsIt) {
  struct Kind {
    const char* name;
    int colorType;
    // Samples per pixel, which at 8 bits a sample is also the number of bytes per pixel in a row.
    int samples;
    int interlace;
  };
  const Kind kinds[] = {{"rgba", PNG_COLOR_TYPE_RGBA, 4, PNG_INTERLACE_NONE},
                        {"rgb", PNG_COLOR_TYPE_RGB, 3, PNG_INTERLACE_NONE},
                        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 1, PNG_INTERLACE_NONE},
                        {"grey", PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE},
                        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 2, PNG_INTERLACE_NONE},
                        {"interlaced rgba", PNG_COLOR_TYPE_RGBA, 4, PNG_INTERLACE_ADAM7}};
  const auto path = test::TempPath("meow_png_packaged_test.png");
  const int width = 23, height = 17;
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::vector<std::vector<png_byte>> samples(height, std::vector<png_byte>(width * kind.samples));
    // These point into samples, which has to stay alive and unresized until WriteKind is done.
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y) {
      for (int i = 0; i < width * kind.samples; ++i) {
        // For i = 3 and y = 2 this is 111 + 22 = 133. A palette picture stores 133 % 4 = 1,
        // because its indices must stay within the four entries WriteKind defines.
        const int value = (i * 37 + y * 11) % 256;
        samples[y][i] = static_cast<png_byte>(kind.colorType == PNG_COLOR_TYPE_PALETTE ? value % 4 : value);
      }
      rows.push_back(samples[y].data());
    }
    ASSERT_TRUE(WriteKind(path.c_str(), width, height, kind.colorType, kind.interlace, &rows));
    const auto general = PngCodec::ReadFile(path);
    const auto packaged = PngCodec::ReadPackagedFile(path);
    ASSERT_TRUE(general);
    ASSERT_TRUE(packaged);
    EXPECT_EQ(packaged->width, width);
    EXPECT_EQ(packaged->height, height);
    EXPECT_EQ(packaged->channels, 4);
    EXPECT_EQ(packaged->pixels, general->pixels);
  }
  // The file left by the loop is the last kind, the interlaced one. The inner block closes the
  // stream before the path is written again.
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const size_t data = bytes.find("IDAT");
  ASSERT_NE(data, std::string::npos);
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string flipped = bytes;
  // data is the position of the chunk's type, so + 10 skips its four letters and lands on the
  // seventh byte of compressed data. The stored checksum is left alone and no longer matches.
  flipped[data + 10] = static_cast<char>(flipped[data + 10] ^ 0x5a);
  const Damage damages[] = {{"cut short", bytes.substr(0, bytes.size() / 2)}, {"a byte changed", flipped}};
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before it is read.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damage.bytes;
    EXPECT_FALSE(PngCodec::ReadPackagedFile(path));
  }
  std::filesystem::remove(path);
  EXPECT_FALSE(PngCodec::ReadPackagedFile(path));
}

}  // namespace
}  // namespace meow
