#pragma once

#include <optional>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/platform/PixelBuffer.h"

namespace meow {

// An off-screen target texture. Bind() redirects drawing to it until
// Unbind(); ReadPixels() reads it back as RGBA or RGB.
class RenderTexture {
 public:
  RenderTexture(SDL_Renderer* renderer, int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  bool Valid() const { return texture_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  SDL_Texture* Texture() { return texture_; }

  void Bind();
  void Unbind();
  void Clear(Color color);
  PixelBuffer ReadPixels(int channels = 4);
  // nullopt when there is no texture or the read back fails.
  std::optional<PixelBuffer> TryReadPixels(int channels = 4);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* previous_ = nullptr;
  int width_;
  int height_;
};

}  // namespace meow
