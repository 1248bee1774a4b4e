#pragma once

#include "engine/platform/RenderSurface.h"

namespace meow {

// SDL's software renderer drawing into an RGBA picture in memory: the same
// drawing code as the window, with no display.
class HeadlessSurface : public RenderSurface {
 public:
  HeadlessSurface(int width = 1080, int height = 1920);
  ~HeadlessSurface() override;
  HeadlessSurface(const HeadlessSurface&) = delete;
  HeadlessSurface& operator=(const HeadlessSurface&) = delete;

  bool Valid() const { return renderer_ != nullptr; }
  SDL_Renderer* Renderer() override { return renderer_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Present() override {}
  PixelBuffer ReadPixels(int channels = 4) override;

 private:
  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace meow
