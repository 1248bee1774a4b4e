// A render target for the drawing benchmarks.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/Window.h"

namespace meow::bench {

// A renderer of the wanted kind with its own target of a frame's size: the
// software renderer into memory, or the game's accelerated one behind a
// hidden window when a display offers it.
struct RenderTarget {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<HeadlessSurface> surface;
  SDL_Texture* frame = nullptr;

  RenderTarget(bool accelerated, int width, int height) {
    if (!accelerated) {
      surface = std::make_unique<HeadlessSurface>(width, height);
      renderer = surface->Renderer();
      return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (window) renderer = Window::AcceleratedRenderer(window, SDL_RENDERER_TARGETTEXTURE);
    if (renderer) {
      frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
      SDL_SetRenderTarget(renderer, frame);
    }
  }
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget() {
    if (frame) SDL_DestroyTexture(frame);
    if (window) {
      if (renderer) SDL_DestroyRenderer(renderer);
      SDL_DestroyWindow(window);
    }
  }
  // Waits for the GPU by reading one pixel back.
  void Finish() {
    if (!window) return;
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  }
};

}  // namespace meow::bench
