#include "engine/platform/PageTexture.h"

#include <future>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"

namespace meow {

std::shared_ptr<Texture> PageTexture::Load(const std::filesystem::path& png, std::string name) {
  const auto size = PngCodec::ReadSize(png);
  if (!size) return nullptr;
  auto pixels = std::async(std::launch::async, [png, size] {
    auto page = PngCodec::ReadFile(png);
    if (page && page->width == size->first && page->height == size->second) return std::move(page->pixels);
    Log::Error("Atlas page " + png.string() + " cannot be decoded; its sprites draw nothing");
    return std::vector<uint8_t>{};
  });
  return std::make_shared<Texture>(std::move(name), size->first, size->second, std::move(pixels));
}

}  // namespace meow
