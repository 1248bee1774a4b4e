/*
 * Gives SDL's software renderer a 32-bit RGBA surface to draw into and copies that surface out as
 * a picture. If either cannot be created, the renderer stays null and ReadPixels returns a
 * zero-filled picture of the surface's nominal size.
 */
#include "engine/platform/HeadlessSurface.h"

#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace meow {

HeadlessSurface::HeadlessSurface(int width, int height) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("Cannot create the off-screen renderer: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

HeadlessSurface::~HeadlessSurface() {
  // The renderer goes first, since it draws into the surface.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

PixelBuffer HeadlessSurface::ReadPixels(int channels) {
  channels = channels == 3 ? 3 : 4;
  PixelBuffer out(width_, height_, channels);
  if (!renderer_) return out;
  // SDL queues draw calls; without the flush the latest ones could be missing from the memory read
  // below.
  SDL_RenderFlush(renderer_);
  SDL_LockSurface(surface_);
  for (int y = 0; y < height_; ++y) {
    // Rows are found through the pitch, which may be wider than width * 4.
    const auto* src = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    uint8_t* dst = out.Row(y);
    if (channels == 4) {
      std::memcpy(dst, src, out.Stride());
      continue;
    }
    for (int x = 0; x < width_; ++x) {
      dst[x * 3] = src[x * 4];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  SDL_UnlockSurface(surface_);
  return out;
}

}  // namespace meow
