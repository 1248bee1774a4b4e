// Capturing the screen: drawing a 1080 x 1920 frame off-screen and reading it
// back, then PNG encoding with the engine's fast setting against libpng's
// defaults (zlib level 6, adaptive filters) on the same picture.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <string>

#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/QuadBatch.h"
#include "engine/platform/TextureCache.h"

namespace meow {
namespace {

// DefaultEncode takes its image size from these constants, so a picture given to it must measure
// exactly this.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A stage-like picture: flat background, gradients, many soft-edged discs.
PixelBuffer StagePicture(int channels) {
  HeadlessSurface surface(kWidth, kHeight);
  std::vector<uint8_t> disc(128 * 128 * 4, 0);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const float d = std::hypot(static_cast<float>(x) - 64, static_cast<float>(y) - 64);
      uint8_t* p = &disc[static_cast<size_t>((y * 128 + x) * 4)];
      // Red runs from 200 down to 73 and green from 90 up to 217, so neither wraps around in its
      // byte.
      p[0] = static_cast<uint8_t>(200 - y);
      p[1] = static_cast<uint8_t>(90 + x);
      p[2] = 60;
      // Opaque inside radius 60, then fading over four pixels: 126 at distance 62, 0 from 64 on.
      p[3] = static_cast<uint8_t>(d < 60 ? 255 : d < 64 ? (64 - d) * 63 : 0);
    }
  }
  auto texture = std::make_shared<Texture>("disc", 128, 128, std::move(disc));
  // Cache and batch draw through the surface's renderer; declared after it, they are destroyed
  // before it.
  TextureCache cache(surface.Renderer());
  QuadBatch batch(surface.Renderer());
  SDL_SetRenderDrawColor(surface.Renderer(), 245, 227, 199, 255);
  SDL_RenderClear(surface.Renderer());
  const std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
  for (int i = 0; i < 120; ++i) {
    // Fixed arithmetic scatters the discs, so every call draws the same picture: disc 13 lands at
    // (261, 163) with side 220.
    const float x = static_cast<float>((i * 97) % 1000), y = static_cast<float>((i * 151) % 1800);
    const float s = 100 + static_cast<float>(i % 5) * 40;
    batch.Add(cache.Get(texture), {Vec2{x, y}, Vec2{x + s, y}, Vec2{x + s, y + s}, Vec2{x, y + s}}, uv, Color());
  }
  // Must come before the read back, or quads still held by the batch would be missing from the
  // pixels.
  batch.Flush();
  return surface.ReadPixels(channels);
}

// libpng with its default compression and filters, for comparison.
std::string DefaultEncode(const PixelBuffer& image) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here; the caller then gets an empty string.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  // The encoded bytes are appended to the string, which libpng hands back as the io pointer.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
      },
      nullptr);
  // The colour type sets how many bytes libpng reads per row, 4320 for four channels and 3240 for
  // three, so it has to match the image.
  png_set_IHDR(png, info, kWidth, kHeight, 8, image.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kHeight; ++y) png_write_row(png, image.Row(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Nothing is drawn in the loop, so the time is that of the read back alone.
void CaptureReadBack(benchmark::State& state) {
  HeadlessSurface surface(kWidth, kHeight);
  for (auto _ : state) benchmark::DoNotOptimize(surface.ReadPixels(static_cast<int>(state.range(0))));
}

// The picture is made before the loop and is not timed. The size is reported too, because faster
// settings can cost bytes.
void EncodeFast(benchmark::State& state) {
  const PixelBuffer image = StagePicture(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) bytes = PngCodec::Encode(image)->size();
  state.counters["KiB"] = static_cast<double>(bytes) / 1024;
}

// Encodes the same picture as EncodeFast, so times and sizes compare directly for equal arguments.
void EncodeLibpngDefaults(benchmark::State& state) {
  const PixelBuffer image = StagePicture(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) bytes = DefaultEncode(image).size();
  state.counters["KiB"] = static_cast<double>(bytes) / 1024;
}

// The argument is the channel count: 4 keeps alpha, 3 drops it.
BENCHMARK(CaptureReadBack)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeFast)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeLibpngDefaults)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meow

BENCHMARK_MAIN();
