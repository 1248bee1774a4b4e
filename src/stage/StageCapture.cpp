/*
 * Takes a stage picture from camera to gallery in separate steps that share no state. Render
 * yields pixels, FileName a name from the clock, and Store encodes and saves. Store adds the stage
 * data after encoding, so it goes into the finished PNG bytes and not into the pixels.
 */
#include "stage/StageCapture.h"

#include <cstdio>

#include "data/StagePicture.h"
#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/SceneRenderer.h"

namespace meow {

std::optional<PixelBuffer> StageCapture::Render(Camera& camera, int width, int height, int channels) {
  SceneRenderer* renderer = SceneRenderer::Current();
  if (!renderer) return std::nullopt;
  return renderer->RenderCamera(camera, width, height, channels);
}

// Zero padding keeps names of four-digit years the same length, so they sort by time: 5 March
// 2024, 07:08:09 gives 20240305070809.png.
std::string StageCapture::FileName(const LocalDateTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d.png", time.year, time.month, time.day, time.hour,
                time.minute, time.second);
  return text;
}

Gallery::SaveResult StageCapture::Store(Gallery& gallery, const std::string& album, const std::string& name,
                                        const PixelBuffer& picture, std::string_view stage) {
  if (picture.Empty()) return {};
  const std::optional<std::string> png = PngCodec::Encode(picture);
  if (!png) {
    Log::Error("Capture: the picture could not be encoded");
    return {};
  }
  return gallery.SavePicture(album, name, stage.empty() ? *png : StagePicture::Embed(std::move(*png), stage));
}

}  // namespace meow
