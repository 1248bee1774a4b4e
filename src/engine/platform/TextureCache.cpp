#include "engine/platform/TextureCache.h"

#include <string>

#include "engine/base/Log.h"

namespace meow {

TextureCache::~TextureCache() { Clear(); }

SDL_Texture* TextureCache::Upload(SDL_Renderer* renderer, int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Texture* gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!gpu) {
    Log::Error(std::string("Cannot upload a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(gpu, nullptr, rgba, width * 4);
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
  return gpu;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  Entry& entry = entries_[texture.get()];
  const bool stale = entry.source.expired() || entry.source.lock() != texture;
  if (entry.gpu && !stale && entry.version == texture->Version()) return entry.gpu;
  if (entry.gpu && !stale) {
    if (const auto* regions = texture->RegionsSince(entry.version)) {
      for (const Texture::Region& region : *regions) {
        const SDL_Rect rect{region.x, region.y, region.width, region.height};
        SDL_UpdateTexture(entry.gpu, &rect, region.rgba.data(), region.width * 4);
      }
      texture->RegionsTaken();
      entry.version = texture->Version();
      return entry.gpu;
    }
  }
  const auto& pixels = texture->Pixels();
  const bool complete = pixels.size() >= static_cast<size_t>(texture->Width()) * texture->Height() * 4;
  int gpuWidth = 0, gpuHeight = 0;
  if (entry.gpu) SDL_QueryTexture(entry.gpu, nullptr, nullptr, &gpuWidth, &gpuHeight);
  if (entry.gpu && !stale && complete && gpuWidth == texture->Width() && gpuHeight == texture->Height()) {
    // Edited pixels go into the same GPU texture: quads recorded earlier in
    // the frame keep a valid texture and show the new pixels.
    SDL_UpdateTexture(entry.gpu, nullptr, pixels.data(), texture->Width() * 4);
    entry.version = texture->Version();
    texture->ReleasePixels();  // only a texture that can read them again lets them go
    return entry.gpu;
  }
  // Quads recorded earlier in the frame may still name the old copy: it goes at Collect().
  if (entry.gpu) retired_.push_back(entry.gpu);
  entry.gpu = complete ? Upload(renderer_, texture->Width(), texture->Height(), pixels.data()) : nullptr;
  entry.source = texture;
  entry.version = texture->Version();
  if (entry.gpu) texture->ReleasePixels();  // only a texture that can read them again lets them go
  return entry.gpu;
}

void TextureCache::Collect() {
  for (SDL_Texture* gpu : retired_) SDL_DestroyTexture(gpu);
  retired_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      if (it->second.gpu) SDL_DestroyTexture(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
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
