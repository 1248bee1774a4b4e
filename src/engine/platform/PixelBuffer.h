#pragma once

#include <cstdint>
#include <vector>

namespace meow {

// A picture in memory: rows top to bottom, 3 (RGB) or 4 (RGBA) bytes a pixel.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;

  PixelBuffer() = default;
  PixelBuffer(int w, int h, int ch = 4)
      : width(w), height(h), channels(ch), pixels(static_cast<size_t>(w) * h * ch, 0) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  size_t Stride() const { return static_cast<size_t>(width) * channels; }
  uint8_t* Row(int y) { return pixels.data() + Stride() * y; }
  const uint8_t* Row(int y) const { return pixels.data() + Stride() * y; }
  const uint8_t* At(int x, int y) const { return Row(y) + static_cast<size_t>(x) * channels; }
  uint8_t* At(int x, int y) { return Row(y) + static_cast<size_t>(x) * channels; }
};

}  // namespace meow
