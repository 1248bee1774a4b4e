#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PixelBuffer.h"
#include "services/Gallery.h"
#include "services/LocalDateTime.h"

namespace meow {

class Camera;

// The steps of one picture of the stage: a camera rendered off-screen and
// read back, encoded as PNG and stored in a gallery album.
class StageCapture {
 public:
  using Renderer = std::function<std::optional<PixelBuffer>(Camera& camera, int width, int height, int channels)>;

  StageCapture() = delete;

  // The running game's renderer (nullopt when there is none or it fails).
  static std::optional<PixelBuffer> Render(Camera& camera, int width, int height, int channels);
  // "yyyyMMddHHmmss.png" of the local time.
  static std::string FileName(const LocalDateTime& time);
  // Encodes the picture with the stage fragment it shows (none when empty)
  // and stores it; Failed when it is empty or cannot be encoded.
  static Gallery::SaveResult Store(Gallery& gallery, const std::string& album, const std::string& name,
                                   const PixelBuffer& picture, std::string_view stage = {});
};

}  // namespace meow
