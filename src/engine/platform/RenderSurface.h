#pragma once

#include <SDL.h>

#include "engine/platform/PixelBuffer.h"

namespace meow {

// Where frames are drawn: a window or an off-screen picture. Drawing uses a
// fixed logical size (the UI reference, 1080 x 1920 by default).
class RenderSurface {
 public:
  virtual ~RenderSurface() = default;

  virtual SDL_Renderer* Renderer() = 0;
  virtual int Width() const = 0;   // logical pixels
  virtual int Height() const = 0;
  virtual void Present() = 0;
  // What the surface shows now, at its output size, RGBA or RGB.
  virtual PixelBuffer ReadPixels(int channels = 4) = 0;
};

}  // namespace meow
