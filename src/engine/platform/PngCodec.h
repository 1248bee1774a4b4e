#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/platform/PixelBuffer.h"

namespace meow {

// PNG reading and writing through libpng. Encoding favours speed (low zlib
// level, cheap row filter): a full 1080 x 1920 frame is written every capture.
class PngCodec {
 public:
  // Largest picture side accepted when decoding outside bytes.
  static constexpr int kMaxSide = 8192;

  // RGB or RGBA buffer to PNG bytes; nullopt on failure.
  static std::optional<std::string> Encode(const PixelBuffer& image);
  // Any PNG to an RGBA buffer (palette, grey, 16-bit and missing alpha expanded).
  static std::optional<PixelBuffer> Decode(std::span<const uint8_t> bytes);

  static bool WriteFile(const std::filesystem::path& path, const PixelBuffer& image);
  static std::optional<PixelBuffer> ReadFile(const std::filesystem::path& path);
  // A picture the game ships (an atlas page), read as ReadFile does but
  // without recomputing the checksum of its zlib stream (each chunk's own
  // checksum still guards the bytes): about a quarter faster for a page.
  static std::optional<PixelBuffer> ReadPackagedFile(const std::filesystem::path& path);
  // Width and height from the file's header alone, without decoding.
  static std::optional<std::pair<int, int>> ReadSize(const std::filesystem::path& path);
};

}  // namespace meow
