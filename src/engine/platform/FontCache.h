#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/platform/FontFace.h"

struct _TTF_Font;

namespace meow {

// Open SDL_ttf fonts by face and pixel size; owns them until Clear(). Fonts
// that only measure share one open face per file, resized on each ask.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // nullptr (logged once per face) when the file cannot be opened.
  _TTF_Font* Get(const FontFace& face, int pixelSize);
  // A font for measuring text at `pixelSize`, valid until the next
  // Measuring() of the same face: never draw with it (draw with Get()).
  _TTF_Font* Measuring(const FontFace& face, int pixelSize);
  void Clear();

 private:
  _TTF_Font* Open(const FontFace& face, int pixelSize);

  std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts_;
  struct Resizable {
    _TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  std::map<std::tuple<std::string, int>, Resizable> measuring_;
};

}  // namespace meow
