#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/platform/FontFace.h"

struct _TTF_Font;

namespace meow {

// Open SDL_ttf fonts by face and pixel size; owns them until Clear().
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // nullptr (logged once per face) when the file cannot be opened.
  _TTF_Font* Get(const FontFace& face, int pixelSize);
  void Clear();

 private:
  std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts_;
};

}  // namespace meow
