#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace meow {

// Pixels in memory: RGBA, 8 bits per channel, straight alpha, rows top to
// bottom. The platform uploads and caches a GPU copy per texture.
class Texture {
 public:
  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
      : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)), id_(NextId()) {}
  // A rectangle of pixels: a piece of a texture, or new pixels written into one.
  struct Region {
    int x, y, width, height;
    std::vector<uint8_t> rgba;
  };
  // Takes the pieces of a texture made of pieces, one at a time.
  using PieceSink = std::function<void(Region)>;
  // Pixels made on demand from the pieces `compose` hands over (a page filled
  // at run time), clear between them; none held at first.
  Texture(std::string name, int width, int height, std::function<void(const PieceSink&)> compose)
      : name_(std::move(name)), width_(width), height_(height), released_(true), compose_(std::move(compose)),
        id_(NextId()) {}

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const {
    Arrive();
    return pixels_;
  }
  // Editing the pixels bumps the version so the GPU copy is refreshed.
  std::vector<uint8_t>& EditPixels() {
    Arrive();
    reload_ = nullptr;  // edited pixels are no longer what the file holds
    compose_ = nullptr;
    ++version_;
    return pixels_;
  }

  // A texture that can read its pixels again (from its file) lets them go
  // once the GPU holds a copy; a later read reads them again.
  void SetReload(std::function<std::vector<uint8_t>()> reload) { reload_ = std::move(reload); }
  bool Reloadable() const { return reload_ || compose_; }
  void ReleasePixels() {
    if (!Reloadable()) return;
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
    regions_.clear();
    regionsBase_ = version_;
  }

  // Whether the pixels can be had piece by piece (ComposePieces) without
  // making them all at once.
  bool ComposedOfPieces() const { return released_ && compose_; }
  void ComposePieces(const PieceSink& sink) const {
    if (compose_) compose_(sink);
  }

  // A rectangle of new pixels. While the pixels are let go it is kept, so a
  // GPU copy made before can take just this rectangle (RegionsSince).
  void WriteRegion(Region region) {
    if (!released_) {
      Blit(region);
    } else if (regionsBase_ != 0) {
      regions_.push_back(std::move(region));
    }
    ++version_;
  }
  // Whether a rectangle written now reaches the pixels or a GPU copy (else
  // the next full read makes them with it anyway).
  bool TakesRegions() const { return !released_ || regionsBase_ != 0; }
  // The rectangles written since `version`, or nullptr when a copy of that
  // version cannot be brought up to date by them alone.
  const std::vector<Region>* RegionsSince(uint64_t version) const {
    return released_ && regionsBase_ != 0 && version == regionsBase_ ? &regions_ : nullptr;
  }
  // A GPU copy took the rectangles: they are dropped (other copies reload).
  void RegionsTaken() {
    regions_.clear();
    regionsBase_ = version_;
  }
  // A new size for pixels made on demand; every copy reloads.
  void Resize(int width, int height) {
    if (!Reloadable()) return;
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
    regions_.clear();
    regionsBase_ = 0;
    width_ = width;
    height_ = height;
    ++version_;
  }
  bool PixelsHeld() const { return !released_; }
  uint64_t Version() const { return version_; }
  // Unique for the life of the process (addresses are reused, ids never).
  uint64_t Id() const { return id_; }

 private:
  std::string name_;
  int width_;
  int height_;
  mutable std::vector<uint8_t> pixels_;
  mutable bool released_ = false;
  std::function<std::vector<uint8_t>()> reload_;
  std::function<void(const PieceSink&)> compose_;
  std::vector<Region> regions_;
  uint64_t regionsBase_ = 0;  // the version the kept regions start from; 0: none can be used
  uint64_t version_ = 1;
  uint64_t id_;

  void Arrive() const {
    if (!released_) return;
    released_ = false;
    if (compose_) {
      pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
      compose_([this](const Region& piece) { Blit(piece); });
    } else {
      pixels_ = reload_();
    }
  }
  void Blit(const Region& region) const {
    for (int row = 0; row < region.height; ++row) {
      const auto from = region.rgba.begin() + static_cast<ptrdiff_t>(row) * region.width * 4;
      std::copy(from, from + region.width * 4,
                pixels_.begin() + (static_cast<ptrdiff_t>(region.y + row) * width_ + region.x) * 4);
    }
  }
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }
};

}  // namespace meow
