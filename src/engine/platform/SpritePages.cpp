#include "engine/platform/SpritePages.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/SkylinePacker.h"

namespace meow {

struct SpritePages::Page {
  struct Placed {
    std::filesystem::path file;
    std::shared_ptr<const std::vector<uint8_t>> pixels;  // padded, for a picture without a file
    int x, y, width, height;  // the padded rectangle
    std::weak_ptr<Sprite> sprite;
  };
  SkylinePacker packer{kPageWidth, kMaxPageHeight};
  int height = 0;
  std::weak_ptr<Texture> texture;
  std::vector<Placed> placed;
};

namespace {

int RoundUpToGrowth(int rows) {
  return std::min(SpritePages::kMaxPageHeight, (rows + SpritePages::kGrowth - 1) / SpritePages::kGrowth *
                                                   SpritePages::kGrowth);
}

// `rgba` (width x height) with its edges repeated kPad pixels outward.
std::vector<uint8_t> Padded(const uint8_t* rgba, int width, int height) {
  constexpr int pad = SpritePages::kPad;
  const int paddedWidth = width + 2 * pad, paddedHeight = height + 2 * pad;
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> out(static_cast<size_t>(paddedWidth) * paddedHeight * 4);
  for (int y = 0; y < paddedHeight; ++y) {
    const uint8_t* source = rgba + static_cast<size_t>(std::clamp(y - pad, 0, height - 1)) * stride;
    uint8_t* row = out.data() + static_cast<size_t>(y) * paddedWidth * 4;
    for (int x = 0; x < pad; ++x) std::memcpy(row + x * 4, source, 4);
    std::memcpy(row + pad * 4, source, stride);
    for (int x = paddedWidth - pad; x < paddedWidth; ++x) std::memcpy(row + x * 4, source + stride - 4, 4);
  }
  return out;
}

// The picture of `file` with its edges repeated kPad pixels outward, or empty
// (with a logged reason) when it cannot be read at the listed size.
std::vector<uint8_t> PaddedPicture(const std::filesystem::path& file, int paddedWidth, int paddedHeight) {
  const auto picture = PngCodec::ReadFile(file);
  constexpr int pad = SpritePages::kPad;
  if (!picture || picture->width != paddedWidth - 2 * pad || picture->height != paddedHeight - 2 * pad) {
    Log::Error("Sprite page picture " + file.string() + " cannot be read at its listed size");
    return {};
  }
  return Padded(picture->Row(0), picture->width, picture->height);
}

// The padded pixels of a placed picture.
std::vector<uint8_t> PixelsOf(const SpritePages::Page::Placed& placed) {
  return placed.pixels ? *placed.pixels : PaddedPicture(placed.file, placed.width, placed.height);
}

// Every picture still in use, at its place on a page of the page's size.
std::vector<uint8_t> Compose(SpritePages::Page& page);

}  // namespace

SpritePages SpritePages::Load(const std::filesystem::path& resourcesRoot) {
  SpritePages pages;
  pages.root_ = resourcesRoot;
  const std::filesystem::path index = resourcesRoot / "SpritePages" / "SpritePages.xml";
  std::error_code error;
  if (!std::filesystem::is_regular_file(index, error)) return pages;
  pugi::xml_document doc;
  if (const pugi::xml_parse_result parsed = doc.load_file(index.c_str()); !parsed) {
    Log::Error("Sprite pages " + index.string() + ": " + parsed.description());
    return pages;
  }
  for (pugi::xml_node node : doc.child("SpritePages").children("Sprite")) {
    const std::string path = node.attribute("path").as_string();
    const int w = node.attribute("w").as_int(0), h = node.attribute("h").as_int(0);
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/' || w <= 0 || h <= 0 ||
        w + 2 * kPad > kPageWidth || h + 2 * kPad > kMaxPageHeight) {
      Log::Error("Sprite pages " + index.string() + ": bad sprite entry '" + path + "'");
      return SpritePages{};
    }
    pages.entries_[path] = Entry{w, h, {}};
  }
  return pages;
}

std::shared_ptr<Sprite> SpritePages::Find(std::string_view path, std::string name) {
  const auto it = entries_.find(path);
  if (it == entries_.end()) return nullptr;
  if (auto live = it->second.sprite.lock()) return live;
  std::filesystem::path file = root_ / std::string(path);
  file += ".png";
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  auto sprite = Place(file, nullptr, it->second.width, it->second.height, std::move(name));
  it->second.sprite = sprite;
  return sprite;
}

size_t SpritePages::LivePages() const {
  return static_cast<size_t>(std::ranges::count_if(pages_, [](const auto& page) { return !page.expired(); }));
}

bool SpritePages::Holds(const Texture& texture) const {
  return std::ranges::any_of(pages_, [&texture](const auto& page) {
    const auto held = page.lock();
    return held && held->texture.lock().get() == &texture;
  });
}

std::shared_ptr<Sprite> SpritePages::Add(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  if (width <= 0 || height <= 0 || width + 2 * kPad > kPageWidth || height + 2 * kPad > kMaxPageHeight ||
      rgba.size() != static_cast<size_t>(width) * height * 4) {
    return nullptr;
  }
  auto pixels = std::make_shared<const std::vector<uint8_t>>(Padded(rgba.data(), width, height));
  return Place({}, std::move(pixels), width, height, std::move(name));
}

std::shared_ptr<Sprite> SpritePages::Place(const std::filesystem::path& file,
                                           std::shared_ptr<const std::vector<uint8_t>> pixels, int width, int height,
                                           std::string name) {
  const int w = width + 2 * kPad, h = height + 2 * kPad;
  std::erase_if(pages_, [](const auto& page) { return page.expired(); });
  std::shared_ptr<Page> page;
  std::shared_ptr<Texture> texture;
  std::optional<SkylinePacker::Spot> spot;
  for (auto it = pages_.rbegin(); it != pages_.rend() && !spot; ++it) {
    page = it->lock();
    texture = page ? page->texture.lock() : nullptr;
    if (texture) spot = page->packer.Place(w, h);
  }
  if (!spot) {
    page = std::make_shared<Page>();
    spot = page->packer.Place(w, h);
    page->height = RoundUpToGrowth(page->packer.UsedHeight());
    texture = std::make_shared<Texture>("SpritePage" + std::to_string(pages_.size()), kPageWidth, page->height,
                                        [page] { return Compose(*page); });
    page->texture = texture;
    pages_.push_back(page);
  }
  auto sprite = std::make_shared<Sprite>(
      std::move(name), texture,
      Rect{static_cast<float>(spot->x + kPad), static_cast<float>(spot->y + kPad), static_cast<float>(width),
           static_cast<float>(height)});
  page->placed.push_back({file, pixels, spot->x, spot->y, w, h, sprite});
  if (const int needed = RoundUpToGrowth(page->packer.UsedHeight()); needed > page->height) {
    page->height = needed;
    texture->Resize(kPageWidth, needed);  // every copy is made again, this picture with it
  } else if (texture->TakesRegions()) {
    if (auto padded = PixelsOf(page->placed.back()); !padded.empty()) {
      texture->WriteRegion({spot->x, spot->y, w, h, std::move(padded)});
    }
  }
  return sprite;
}

namespace {

std::vector<uint8_t> Compose(SpritePages::Page& page) {
  std::vector<uint8_t> out(static_cast<size_t>(SpritePages::kPageWidth) * page.height * 4, 0);
  std::erase_if(page.placed, [](const auto& placed) { return placed.sprite.expired(); });
  for (const auto& placed : page.placed) {
    const auto pixels = PixelsOf(placed);
    if (pixels.empty()) continue;
    for (int row = 0; row < placed.height; ++row) {
      std::memcpy(out.data() + (static_cast<size_t>(placed.y + row) * SpritePages::kPageWidth + placed.x) * 4,
                  pixels.data() + static_cast<size_t>(row) * placed.width * 4, static_cast<size_t>(placed.width) * 4);
    }
  }
  return out;
}

}  // namespace
}  // namespace meow
