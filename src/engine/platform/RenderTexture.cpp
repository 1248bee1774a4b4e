/*
 * Owns an SDL target texture that can be drawn into and read back. Bind remembers the current
 * target and Unbind restores it; one target is remembered, so the calls come in pairs and do not
 * nest. If creation fails, texture_ stays null and both do nothing.
 */
#include "engine/platform/RenderTexture.h"

#include <string>

#include "engine/base/Log.h"

namespace meow {
namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

RenderTexture::RenderTexture(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
  texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture_) {
    Log::Error(std::string("Cannot create a render texture: ") + SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
}

RenderTexture::~RenderTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void RenderTexture::Bind() {
  if (!texture_) return;
  previous_ = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture_);
}

void RenderTexture::Unbind() {
  if (!texture_) return;
  SDL_SetRenderTarget(renderer_, previous_);
  previous_ = nullptr;
}

// Clears the renderer's current target, so Bind comes first.
void RenderTexture::Clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  SDL_RenderClear(renderer_);
}

// A failed read gives a newly made buffer of the same size; callers that must tell the difference
// use TryReadPixels.
PixelBuffer RenderTexture::ReadPixels(int channels) {
  if (auto pixels = TryReadPixels(channels)) return std::move(*pixels);
  return PixelBuffer(width_, height_, channels == 3 ? 3 : 4);
}

std::optional<PixelBuffer> RenderTexture::TryReadPixels(int channels) {
  channels = channels == 3 ? 3 : 4;
  if (!texture_) return std::nullopt;
  PixelBuffer out(width_, height_, channels);
  // Binding again while already bound would overwrite previous_ with this texture and lose the
  // target to return to.
  const bool bound = SDL_GetRenderTarget(renderer_) == texture_;
  if (!bound) Bind();
  const int result = SDL_RenderReadPixels(renderer_, nullptr, channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24,
                                          out.pixels.data(), static_cast<int>(out.Stride()));
  if (!bound) Unbind();
  if (result != 0) {
    Log::Error(std::string("Cannot read a render texture back: ") + SDL_GetError());
    return std::nullopt;
  }
  return out;
}

}  // namespace meow
