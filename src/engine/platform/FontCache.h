#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/platform/FontFace.h"

struct _TTF_Font;

namespace meow {

// Open SDL_ttf fonts, one per face (a file and an index in it), set to the
// pixel size asked last; owns them until Clear(). A font stays valid until
// the next Get() of its face at another size.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The face's font at `pixelSize`; nullptr (logged once per face) when the
  // file cannot be opened or the size not set.
  _TTF_Font* Get(const FontFace& face, int pixelSize);
  void Clear();

 private:
  _TTF_Font* Open(const FontFace& face, int pixelSize);

  struct Sized {
    _TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  std::map<std::tuple<std::string, int>, Sized> fonts_;
};

}  // namespace meow
