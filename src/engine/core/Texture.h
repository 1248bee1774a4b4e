#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace meow {

// Pixels in memory: RGBA, 8 bits per channel, straight alpha, rows top to
// bottom. The platform uploads and caches a GPU copy per texture. Pixels may
// still be on their way (decoded on another thread): the first read waits.
class Texture {
 public:
  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
      : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)), id_(NextId()) {}
  Texture(std::string name, int width, int height, std::future<std::vector<uint8_t>> pending)
      : name_(std::move(name)), width_(width), height_(height), pending_(std::move(pending)), id_(NextId()) {}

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
    ++version_;
    return pixels_;
  }

  // A texture that can read its pixels again (from its file) lets them go
  // once the GPU holds a copy; a later read reads them again.
  void SetReload(std::function<std::vector<uint8_t>()> reload) { reload_ = std::move(reload); }
  bool Reloadable() const { return static_cast<bool>(reload_); }
  void ReleasePixels() {
    if (!reload_) return;
    Arrive();
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
  }
  bool PixelsHeld() const { return !released_ && !pending_.valid(); }
  uint64_t Version() const { return version_; }
  // Unique for the life of the process (addresses are reused, ids never).
  uint64_t Id() const { return id_; }

 private:
  std::string name_;
  int width_;
  int height_;
  mutable std::vector<uint8_t> pixels_;
  mutable std::future<std::vector<uint8_t>> pending_;
  mutable bool released_ = false;
  std::function<std::vector<uint8_t>()> reload_;
  uint64_t version_ = 1;
  uint64_t id_;

  void Arrive() const {
    if (pending_.valid()) pixels_ = pending_.get();
    if (released_) {
      pixels_ = reload_();
      released_ = false;
    }
  }
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }
};

}  // namespace meow
