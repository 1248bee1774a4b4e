#include "engine/platform/RuntimePages.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/SkylinePacker.h"

namespace meow {

struct RuntimePages::MadePicture {
  bool white;                  // every pixel white: `bytes` holds only alpha
  std::vector<uint8_t> bytes;  // alpha or RGBA, row after row
};

struct RuntimePages::Page {
  struct Placed {
    PictureFile file;  // without a path for a picture made at run time
    std::shared_ptr<const MadePicture> made;  // for a picture without a file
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
  return std::min(RuntimePages::kMaxPageHeight, (rows + RuntimePages::kGrowth - 1) / RuntimePages::kGrowth *
                                                   RuntimePages::kGrowth);
}

// `rgba` (width x height, rows `stride` bytes apart) with its edges repeated
// kPad pixels outward.
std::vector<uint8_t> Padded(const uint8_t* rgba, int width, int height, size_t stride) {
  constexpr int pad = RuntimePages::kPad;
  const int paddedWidth = width + 2 * pad, paddedHeight = height + 2 * pad;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> out(static_cast<size_t>(paddedWidth) * paddedHeight * 4);
  for (int y = 0; y < paddedHeight; ++y) {
    const uint8_t* source = rgba + static_cast<size_t>(std::clamp(y - pad, 0, height - 1)) * stride;
    uint8_t* row = out.data() + static_cast<size_t>(y) * paddedWidth * 4;
    for (int x = 0; x < pad; ++x) std::memcpy(row + x * 4, source, 4);
    std::memcpy(row + pad * 4, source, rowBytes);
    for (int x = paddedWidth - pad; x < paddedWidth; ++x) std::memcpy(row + x * 4, source + rowBytes - 4, 4);
  }
  return out;
}

// The part of `file` with its edges repeated kPad pixels outward, or empty
// (with a logged reason) when the file cannot be read at its listed size.
std::vector<uint8_t> PaddedPicture(const RuntimePages::PictureFile& file) {
  const auto picture = PngCodec::ReadPackagedFile(file.path);
  if (!picture || picture->channels != 4 || picture->width != file.width || picture->height != file.height) {
    Log::Error("Sprite page picture " + file.path.string() + " cannot be read at its listed size");
    return {};
  }
  const Rect& part = file.part;
  return Padded(picture->At(static_cast<int>(part.x), static_cast<int>(part.y)), static_cast<int>(part.width),
                static_cast<int>(part.height), picture->Stride());
}

// A picture made at run time, as RGBA with its edges repeated kPad pixels outward.
std::vector<uint8_t> PaddedMade(const RuntimePages::MadePicture& made, int width, int height) {
  if (!made.white) return Padded(made.bytes.data(), width, height, width * size_t{4});
  std::vector<uint8_t> rgba(made.bytes.size() * 4, 255);
  for (size_t i = 0; i < made.bytes.size(); ++i) rgba[i * 4 + 3] = made.bytes[i];
  return Padded(rgba.data(), width, height, width * size_t{4});
}

// The padded pixels of a placed picture.
std::vector<uint8_t> PixelsOf(const RuntimePages::Page::Placed& placed) {
  if (placed.made) return PaddedMade(*placed.made, placed.file.width, placed.file.height);
  return PaddedPicture(placed.file);
}

// `rgba` as a made picture, only its alpha kept when it is all white.
RuntimePages::MadePicture Made(std::vector<uint8_t> rgba) {
  bool white = true;
  for (size_t i = 0; i < rgba.size() && white; i += 4) white = rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255;
  if (!white) return {false, std::move(rgba)};
  std::vector<uint8_t> alpha(rgba.size() / 4);
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba[i * 4 + 3];
  return {true, std::move(alpha)};
}

// Every picture still in use, each handed to `sink` at its place on the page.
void Compose(RuntimePages::Page& page, const Texture::PieceSink& sink);

}  // namespace

size_t RuntimePages::LivePages() const {
  return static_cast<size_t>(std::ranges::count_if(pages_, [](const auto& page) { return !page.expired(); }));
}

bool RuntimePages::Holds(const Texture& texture) const {
  return std::ranges::any_of(pages_, [&texture](const auto& page) {
    const auto held = page.lock();
    return held && held->texture.lock().get() == &texture;
  });
}

std::shared_ptr<Sprite> RuntimePages::Add(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  if (!Fits(width, height) || rgba.size() != static_cast<size_t>(width) * height * 4) return nullptr;
  auto made = std::make_shared<const MadePicture>(Made(std::move(rgba)));
  const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
  return PlacedWhenDrawn({{}, width, height, whole}, std::move(made), std::move(name), {0.5f, 0.5f}, {});
}

bool RuntimePages::Fits(int width, int height) {
  return width > 0 && height > 0 && width + 2 * kPad <= kPageWidth && height + 2 * kPad <= kMaxPageHeight;
}

std::shared_ptr<Sprite> RuntimePages::Add(PictureFile file, std::string name, Vec2 pivot, SpriteBorder border) {
  const Rect whole{0, 0, static_cast<float>(file.width), static_cast<float>(file.height)};
  Rect& part = file.part;
  if (part.width <= 0 || part.height <= 0) part = whole;
  const bool inside = part.x >= 0 && part.y >= 0 && part.x + part.width <= whole.width &&
                      part.y + part.height <= whole.height && part.x == std::floor(part.x) &&
                      part.y == std::floor(part.y) && part.width == std::floor(part.width) &&
                      part.height == std::floor(part.height);
  if (!inside || !Fits(static_cast<int>(part.width), static_cast<int>(part.height))) return nullptr;
  return PlacedWhenDrawn(std::move(file), nullptr, std::move(name), pivot, border);
}

std::shared_ptr<Sprite> RuntimePages::PlacedWhenDrawn(PictureFile file,
                                                      std::shared_ptr<const MadePicture> made,
                                                      std::string name, Vec2 pivot, SpriteBorder border) {
  const Rect size{0, 0, static_cast<float>(file.width), static_cast<float>(file.height)};
  auto sprite = std::make_shared<Sprite>(std::move(name), nullptr, size, pivot, 100.0f, border);
  sprite->KeepOnly(file.part);
  PlaceWhenDrawn(sprite, std::move(file), std::move(made));
  return sprite;
}

void RuntimePages::PlaceWhenDrawn(const std::shared_ptr<Sprite>& sprite, PictureFile file,
                                  std::shared_ptr<const MadePicture> made) {
  sprite->PlaceWhenDrawn([pages = shared_from_this(), file = std::move(file), made = std::move(made),
                          placed = std::weak_ptr<Sprite>(sprite)] { return pages->Place(file, made, placed); });
}

void RuntimePages::PlaceAfresh() {
  std::vector<std::shared_ptr<Page>> old;
  for (const auto& page : pages_) {
    if (auto held = page.lock()) old.push_back(std::move(held));
  }
  pages_.clear();
  for (const auto& page : old) {
    for (const Page::Placed& placed : page->placed) {
      if (auto sprite = placed.sprite.lock()) PlaceWhenDrawn(sprite, placed.file, placed.made);
    }
  }
}

Sprite::Place RuntimePages::Place(const PictureFile& file, std::shared_ptr<const MadePicture> made,
                                  std::weak_ptr<Sprite> sprite) {
  const int w = static_cast<int>(file.part.width) + 2 * kPad, h = static_cast<int>(file.part.height) + 2 * kPad;
  std::erase_if(pages_, [](const auto& page) { return page.expired(); });
  if (!made) {
    if (auto again = PlaceAgain(file, sprite)) return *again;
  }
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
                                        [page](const Texture::PieceSink& sink) { Compose(*page, sink); });
    page->texture = texture;
    pages_.push_back(page);
  }
  page->placed.push_back({file, std::move(made), spot->x, spot->y, w, h, std::move(sprite)});
  if (const int needed = RoundUpToGrowth(page->packer.UsedHeight()); needed > page->height) {
    page->height = needed;
    texture->Resize(kPageWidth, needed);  // every copy is made again, this picture with it
  } else if (texture->TakesRegions()) {
    if (auto padded = PixelsOf(page->placed.back()); !padded.empty()) {
      texture->WriteRegion({spot->x, spot->y, w, h, std::move(padded)});
    }
  }
  return PlaceOn(texture, spot->x, spot->y, w, h);
}

// A picture of a file whose sprites all went keeps its place while the page
// lives (the space is never given to another picture): a screen shown again
// finds its pictures there instead of growing the page.
std::optional<Sprite::Place> RuntimePages::PlaceAgain(const PictureFile& file, const std::weak_ptr<Sprite>& sprite) {
  if (file.path.empty()) return std::nullopt;
  for (auto it = pages_.rbegin(); it != pages_.rend(); ++it) {
    const std::shared_ptr<Page> page = it->lock();
    const std::shared_ptr<Texture> texture = page ? page->texture.lock() : nullptr;
    if (!texture) continue;
    for (Page::Placed& placed : page->placed) {
      if (!placed.sprite.expired() || placed.file.path != file.path || placed.file.part != file.part) continue;
      placed.sprite = sprite;
      // Copies made since it went left its place cleared.
      if (texture->TakesRegions()) {
        if (auto padded = PixelsOf(placed); !padded.empty()) {
          texture->WriteRegion({placed.x, placed.y, placed.width, placed.height, std::move(padded)});
        }
      }
      return PlaceOn(texture, placed.x, placed.y, placed.width, placed.height);
    }
  }
  return std::nullopt;
}

// The picture inside the padded rectangle at (x, y) of `texture`.
Sprite::Place RuntimePages::PlaceOn(const std::shared_ptr<Texture>& texture, int x, int y, int paddedWidth,
                                    int paddedHeight) {
  return {texture, Rect{static_cast<float>(x + kPad), static_cast<float>(y + kPad),
                        static_cast<float>(paddedWidth - 2 * kPad), static_cast<float>(paddedHeight - 2 * kPad)}};
}

namespace {

// Places whose sprites went stay listed (PlaceAgain), and are left cleared.
void Compose(RuntimePages::Page& page, const Texture::PieceSink& sink) {
  for (const auto& placed : page.placed) {
    if (placed.sprite.expired()) continue;
    if (auto pixels = PixelsOf(placed); !pixels.empty()) {
      sink({placed.x, placed.y, placed.width, placed.height, std::move(pixels)});
    }
  }
}

}  // namespace
}  // namespace meow
