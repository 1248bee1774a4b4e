// Feeds arbitrary bytes as a picture to the stage reader, once as they are and
// once sealed in a well-formed chunk of a small PNG, so both the chunk walk
// and the fragment checks see outside input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/StageFragment.h"
#include "data/StagePicture.h"
#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (meow::Log::SetConsoleLevel(meow::LogLevel::Error), true);
  static const std::string png = *meow::PngCodec::Encode(meow::PixelBuffer(2, 2, 4));
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  meow::StagePicture::Read(bytes);
  const meow::StagePicture::Reading sealed = meow::StagePicture::Read(meow::StagePicture::Embed(png, bytes));
  if (sealed.status == meow::StagePicture::Status::Holds && !sealed.stage->child("MAIN")) __builtin_trap();
  return 0;
}
