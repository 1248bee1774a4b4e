#include "engine/platform/Window.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"

namespace meow {

bool Window::DisplayAvailable() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // SDL falls back to drivers that show nothing; they count as a display
  // only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetError("no display server (SDL chose the %s driver)", driver.c_str());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

namespace {

// The index of SDL's render driver called `name`, or -1.
int RenderDriverIndex(std::string_view name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) return i;
  }
  return -1;
}

}  // namespace

SDL_Renderer* Window::AcceleratedRenderer(SDL_Window* window, unsigned flags) {
  flags |= SDL_RENDERER_ACCELERATED;
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // 2D only: no depth buffer beside the window's
  // SDL's desktop GL renderer, its first choice here, builds every shader it
  // has when it is made; its ES 2 renderer only those it draws with, and
  // draws the same.
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const int gles2 = RenderDriverIndex("opengles2");
  if ((!named || !*named) && gles2 >= 0 && RenderDriverIndex("opengl") == 0) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, gles2, flags)) return renderer;
  }
  return SDL_CreateRenderer(window, -1, flags);
}

std::unique_ptr<Window> Window::Create(const Options& options) {
  if (!DisplayAvailable()) {
    Log::Warning(std::string("No display: ") + SDL_GetError());
    return nullptr;
  }
  // Portrait 9:16 sized to most of the screen's usable height.
  int height = options.logicalHeight / 2;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    height = std::min(usable.h * 9 / 10, usable.w * 16 / 9);
  }
  const int width = height * options.logicalWidth / options.logicalHeight;

  std::unique_ptr<Window> w(new Window());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 180, 320);
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!options.software) w->renderer_ = AcceleratedRenderer(w->window_, SDL_RENDERER_TARGETTEXTURE | vsync);
  if (!w->renderer_) {
    // The software renderer's frame reaches the window directly, not through
    // a GL texture (which would load the whole GL driver for nothing).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!w->renderer_) {
    Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->renderer_, &info);
  w->logicalWidth_ = options.logicalWidth;
  w->logicalHeight_ = options.logicalHeight;
  SDL_RenderSetLogicalSize(w->renderer_, options.logicalWidth, options.logicalHeight);
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  Log::Info(std::string("Window renderer: ") + (info.name ? info.name : "unknown"));
  return w;
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Window::Present() { SDL_RenderPresent(renderer_); }

PixelBuffer Window::ReadPixels(int channels) {
  channels = channels == 3 ? 3 : 4;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  PixelBuffer out(w, h, channels);
  // Read the whole output, bars included: drop the logical mapping for the read.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderReadPixels(renderer_, nullptr, channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24,
                       out.pixels.data(), static_cast<int>(out.Stride()));
  SDL_RenderSetLogicalSize(renderer_, logicalWidth_, logicalHeight_);
  return out;
}

}  // namespace meow
