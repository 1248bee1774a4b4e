#include "engine/platform/PageTexture.h"

#include <future>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"

namespace meow {

namespace {

std::vector<uint8_t> DecodePixels(const std::filesystem::path& png, std::pair<int, int> size) {
  auto page = PngCodec::ReadFile(png);
  if (page && page->width == size.first && page->height == size.second) return std::move(page->pixels);
  Log::Error("Atlas page " + png.string() + " cannot be decoded; its sprites draw nothing");
  return {};
}

}  // namespace

std::shared_ptr<Texture> PageTexture::Load(const std::filesystem::path& png, std::string name) {
  const auto size = PngCodec::ReadSize(png);
  if (!size) return nullptr;
  auto texture = std::make_shared<Texture>(std::move(name), size->first, size->second,
                                           std::async(std::launch::async, DecodePixels, png, *size));
  // Once uploaded, the page's pixels are read from the file again only if ever needed.
  texture->SetReload([png, size = *size] { return DecodePixels(png, size); });
  return texture;
}

}  // namespace meow
