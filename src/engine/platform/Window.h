#pragma once

#include <memory>
#include <string>

#include "engine/platform/RenderSurface.h"

struct SDL_Renderer;
struct SDL_Window;

namespace meow {

// The desktop window: portrait, resizable, high-DPI aware. Frames are drawn
// at the logical size and letterboxed into whatever the window's shape is;
// pointer events arrive in logical pixels.
class Window : public RenderSurface {
 public:
  struct Options {
    std::string title = "Meowdrobe";
    int logicalWidth = 1080;
    int logicalHeight = 1920;
    bool software = false;  // skip the accelerated renderer
    bool vsync = true;
  };

  // nullptr (and a log line) when there is no display or no renderer.
  static std::unique_ptr<Window> Create(const Options& options);
  static std::unique_ptr<Window> Create() { return Create(Options{}); }
  // True when SDL's video subsystem starts (a display server is reachable).
  static bool DisplayAvailable();
  // An accelerated 2D renderer for `window` (SDL renderer `flags` added), or
  // nullptr: OpenGL ES 2 where offered, unless SDL_RENDER_DRIVER names one.
  static SDL_Renderer* AcceleratedRenderer(SDL_Window* window, unsigned flags);

  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* Renderer() override { return renderer_; }
  int Width() const override { return logicalWidth_; }
  int Height() const override { return logicalHeight_; }
  void Present() override;
  PixelBuffer ReadPixels(int channels = 4) override;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int logicalWidth_ = 0;
  int logicalHeight_ = 0;
};

}  // namespace meow
