/*
 * Keeps one SDL_ttf handle per font file and face index and resizes that handle as different sizes
 * are asked for. Get looks the face up and goes through Open on a miss; Clear, also run by the
 * destructor, closes the handles. A failed open is not stored, so the next Get tries the file
 * again.
 */
#include "engine/platform/FontCache.h"

#include <SDL_ttf.h>

#include <set>

#include "engine/base/Log.h"

namespace meow {

FontCache::FontCache() {
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
}

FontCache::~FontCache() { Clear(); }

TTF_Font* FontCache::Open(const FontFace& face, int pixelSize) {
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  if (!font) {
    static std::set<std::string> reported;
    if (reported.insert(face.file.string()).second) {
      Log::Error("Cannot open font " + face.file.string() + ": " + TTF_GetError());
    }
    return nullptr;
  }
  TTF_SetFontKerning(font, 1);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return font;
}

TTF_Font* FontCache::Get(const FontFace& face, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  auto key = std::make_tuple(face.file.string(), face.index);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    TTF_Font* font = Open(face, pixelSize);
    if (!font) return nullptr;
    it = fonts_.emplace(std::move(key), Sized{font, pixelSize}).first;
  }
  Sized& sized = it->second;
  // The recorded size moves only when SDL_ttf accepts the new one, so a refused resize yields
  // nullptr below.
  if (sized.pixelSize != pixelSize && TTF_SetFontSize(sized.font, pixelSize) == 0) sized.pixelSize = pixelSize;
  return sized.pixelSize == pixelSize ? sized.font : nullptr;
}

void FontCache::Clear() {
  for (auto& [key, sized] : fonts_) TTF_CloseFont(sized.font);
  fonts_.clear();
}

}  // namespace meow
