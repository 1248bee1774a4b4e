#include "engine/platform/TextureCache.h"

#include <malloc.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace meow {

TextureCache::~TextureCache() {
  Clear();
  if (blankPixel_) SDL_DestroyTexture(blankPixel_);
}

namespace {

// A static RGBA texture of that size, blending, or nullptr.
SDL_Texture* Blank(SDL_Renderer* renderer, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Texture* gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!gpu) {
    Log::Error(std::string("Cannot upload a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
  return gpu;
}

// Whether `gpu` is a copy of `texture`'s present size.
bool OfItsSize(SDL_Texture* gpu, const Texture& texture) {
  int width = 0, height = 0;
  SDL_QueryTexture(gpu, nullptr, nullptr, &width, &height);
  return width == texture.Width() && height == texture.Height();
}

void Write(SDL_Texture* gpu, const Texture::Region& region) {
  const SDL_Rect rect{region.x, region.y, region.width, region.height};
  SDL_UpdateTexture(gpu, &rect, region.rgba.data(), region.width * 4);
}

// The texture's pixels into `gpu` (of its size). One made of pieces goes
// piece by piece over cleared rows, so its pixels are never all in memory.
void Fill(SDL_Texture* gpu, const Texture& texture) {
  const int width = texture.Width(), height = texture.Height();
  if (!texture.ComposedOfPieces()) {
    SDL_UpdateTexture(gpu, nullptr, texture.Pixels().data(), width * 4);
    return;
  }
  constexpr int kClearRows = 16;
  const std::vector<uint8_t> clear(static_cast<size_t>(width) * kClearRows * 4, 0);
  for (int y = 0; y < height; y += kClearRows) {
    const SDL_Rect rows{0, y, width, std::min(kClearRows, height - y)};
    SDL_UpdateTexture(gpu, &rows, clear.data(), width * 4);
  }
  texture.ComposePieces([gpu](const Texture::Region& piece) { Write(gpu, piece); });
}

}  // namespace

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  Entry& entry = entries_[texture.get()];
  const bool stale = entry.source.expired() || entry.source.lock() != texture;
  if (entry.gpu && !stale && entry.version == texture->Version()) return entry.gpu;
  if (entry.gpu && !stale) {
    if (const auto* regions = texture->RegionsSince(entry.version)) {
      for (const Texture::Region& region : *regions) Write(entry.gpu, region);
      texture->RegionsTaken();
      entry.version = texture->Version();
      return entry.gpu;
    }
  }
  const bool complete = texture->ComposedOfPieces() ||
                        texture->Pixels().size() >= static_cast<size_t>(texture->Width()) * texture->Height() * 4;
  const bool outgrown = entry.gpu && !stale && !OfItsSize(entry.gpu, *texture);
  if (outgrown && holdOutgrown_) {
    outgrown_ = true;
    return nullptr;
  }
  // Edited pixels go into the same GPU texture: quads recorded earlier in
  // the frame keep a valid texture and show the new pixels.
  if (!entry.gpu || stale || !complete || outgrown) {
    // Quads recorded earlier in the frame may still name the old copy: it goes at Collect().
    if (entry.gpu) retired_.push_back(entry.gpu);
    entry.gpu = complete ? Blank(renderer_, texture->Width(), texture->Height()) : nullptr;
  }
  if (entry.gpu) Fill(entry.gpu, *texture);
  entry.source = texture;
  entry.version = texture->Version();
  if (entry.gpu) texture->ReleasePixels();  // only a texture that can read them again lets them go
  return entry.gpu;
}

void TextureCache::DropOutgrown() {
  for (auto& [key, entry] : entries_) {
    const std::shared_ptr<Texture> texture = entry.source.lock();
    if (!entry.gpu || !texture || OfItsSize(entry.gpu, *texture)) continue;
    Destroy(entry.gpu);
    entry.gpu = nullptr;
  }
  LetDestroyedGo();
}

void TextureCache::Collect() {
  for (SDL_Texture* gpu : retired_) Destroy(gpu);
  retired_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      if (it->second.gpu) Destroy(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  LetDestroyedGo();
}

void TextureCache::Destroy(SDL_Texture* gpu) {
  int width = 0, height = 0;
  SDL_QueryTexture(gpu, nullptr, nullptr, &width, &height);
  destroyedBytes_ += static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  SDL_DestroyTexture(gpu);
}

// A GL driver frees a deleted texture only once a draw binds another in its
// place: until then a page's old copy would sit beside the new one made for
// the same frame. A triangle of no area from a blank pixel draws nothing and
// lets every destroyed copy go at once. A page's copy then goes back to the
// system, not to the heap's free lists (a trim walks the whole heap, so not
// for small pictures).
void TextureCache::LetDestroyedGo() {
  if (destroyedBytes_ == 0) return;
  const bool trim = destroyedBytes_ >= kTrimAfterBytes;
  destroyedBytes_ = 0;
  if (!blankPixel_) {
    blankPixel_ = Blank(renderer_, 1, 1);
    const uint32_t clear = 0;
    if (blankPixel_) SDL_UpdateTexture(blankPixel_, nullptr, &clear, 4);
  }
  if (blankPixel_) {
    const SDL_Vertex point{{0, 0}, {0, 0, 0, 0}, {0, 0}};
    const SDL_Vertex none[3] = {point, point, point};
    SDL_RenderGeometry(renderer_, blankPixel_, none, 3, nullptr, 0);
    SDL_RenderFlush(renderer_);
  }
  if (trim) malloc_trim(0);
}

void TextureCache::Clear() {
  for (SDL_Texture* gpu : retired_) SDL_DestroyTexture(gpu);
  retired_.clear();
  for (auto& [key, entry] : entries_) {
    if (entry.gpu) SDL_DestroyTexture(entry.gpu);
  }
  entries_.clear();
}

}  // namespace meow
