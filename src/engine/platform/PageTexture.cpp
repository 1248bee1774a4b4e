/*
 * Turns a PNG into a texture whose size is known at once while the pixels decode on another
 * thread. Prefetch starts a decode and stores its future under the normalised path; Load takes
 * that future over, or starts a decode itself, and gives the texture a way to decode again.
 */
#include "engine/platform/PageTexture.h"

#include <future>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"

namespace meow {

namespace {

std::vector<uint8_t> DecodePixels(const std::filesystem::path& png, std::pair<int, int> size) {
  auto page = PngCodec::ReadPackagedFile(png);
  // The texture takes its size from the header read earlier, so a body of another size is refused.
  if (page && page->width == size.first && page->height == size.second) return std::move(page->pixels);
  Log::Error("Atlas page " + png.string() + " cannot be decoded; its sprites draw nothing");
  return {};
}

// Decodes started ahead of their load, by file.
std::map<std::filesystem::path, std::future<std::vector<uint8_t>>>& Prefetched() {
  static std::map<std::filesystem::path, std::future<std::vector<uint8_t>>> started;
  return started;
}

}  // namespace

void PageTexture::Prefetch(const std::filesystem::path& png) {
  // Normalised so that "a/./b.png" and "a/b.png" share one decode.
  const std::filesystem::path key = png.lexically_normal();
  if (Prefetched().count(key)) return;
  if (const auto size = PngCodec::ReadSize(png)) {
    Prefetched().emplace(key, std::async(std::launch::async, DecodePixels, png, *size));
  }
}

std::shared_ptr<Texture> PageTexture::Load(const std::filesystem::path& png, std::string name) {
  const auto size = PngCodec::ReadSize(png);
  if (!size) return nullptr;
  std::future<std::vector<uint8_t>> pixels;
  if (auto started = Prefetched().find(png.lexically_normal()); started != Prefetched().end()) {
    // Moved out before the erase: destroying a future from std::async waits for its task, while a
    // moved-from one holds nothing to wait for.
    pixels = std::move(started->second);
    Prefetched().erase(started);
  } else {
    pixels = std::async(std::launch::async, DecodePixels, png, *size);
  }
  auto texture = std::make_shared<Texture>(std::move(name), size->first, size->second, std::move(pixels));
  // Once uploaded, the page's pixels are read from the file again only if ever needed.
  texture->SetReload([png, size = *size] { return DecodePixels(png, size); });
  return texture;
}

}  // namespace meow
