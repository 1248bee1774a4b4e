/*
 * Draws a glyph through SDL_ttf when it is first asked for, crops it to its inked pixels and puts
 * the result on a shared sprite page. Find returns the stored picture or has Rasterise make one,
 * which OnPage wraps together with the sprite that holds its place. Clearing the map drops those
 * entries and raises the generation, so references Find returned earlier no longer hold.
 */
#include "engine/platform/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/platform/Resources.h"

namespace meow {
namespace {

constexpr int kSolidSize = 4;  // the white block; its inner pixels are sampled

uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  return static_cast<uint8_t>((row[x] & s->format->Amask) >> s->format->Ashift);
}

// The placed picture as a glyph image covering its rectangle.
GlyphImage OnPage(std::shared_ptr<Sprite> place) {
  GlyphImage image;
  if (!place) return image;
  image.page = place->GetTexture();
  image.rect = place->TextureRect();
  image.place = std::move(place);
  return image;
}

}  // namespace

const GlyphImage& GlyphAtlas::Find(TTF_Font* font, int pixelSize, char32_t codePoint) {
  const Key key{font, pixelSize, codePoint};
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  // Emptied before the new glyph goes in, so the reference returned here is live. With the default
  // limit, the 6001st distinct glyph triggers this.
  if (glyphs_.size() >= maxGlyphs_) Reset();
  return glyphs_.emplace(key, Rasterise(font, codePoint)).first->second;
}

const GlyphImage& GlyphAtlas::Solid() {
  if (!solid_.page) {
    std::vector<uint8_t> white(static_cast<size_t>(kSolidSize) * kSolidSize * 4, 255);
    solid_ = OnPage(Resources::AddToSpritePage(kSolidSize, kSolidSize, std::move(white), "Solid"));
    // The rectangle shrinks to the middle 2 x 2 pixels of the 4 x 4 block, so filtering at its
    // edge still samples white.
    solid_.rect = Rect{solid_.rect.x + 1, solid_.rect.y + 1, kSolidSize - 2.0f, kSolidSize - 2.0f};
  }
  return solid_;
}

GlyphImage GlyphAtlas::Rasterise(TTF_Font* font, char32_t codePoint) {
  SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255});
  if (!drawn) return {};
  SDL_LockSurface(drawn);
  // Only the inked part is kept.
  int x0 = drawn->w, y0 = drawn->h, x1 = -1, y1 = -1;
  for (int y = 0; y < drawn->h; ++y) {
    for (int x = 0; x < drawn->w; ++x) {
      if (AlphaAt(drawn, x, y) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  GlyphImage image;
  // x1 is still -1 when no pixel has ink, as for a space; the image then stays without a page.
  if (x1 >= 0) {
    // With a clear pixel around it, so the page's repeated edges stay clear.
    const int w = x1 - x0 + 3, h = y1 - y0 + 3;
    // Ink in columns 2 to 5 gives w = 5 - 2 + 3 = 6: four inked columns and a clear one on each
    // side. The colour is white throughout, so only alpha is written below.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool inside = x > 0 && y > 0 && x < w - 1 && y < h - 1;
        pixels[(static_cast<size_t>(y) * w + x) * 4 + 3] = inside ? AlphaAt(drawn, x0 + x - 1, y0 + y - 1) : 0;
      }
    }
    image = OnPage(Resources::AddToSpritePage(w, h, std::move(pixels), "Glyph"));
    image.rect = Rect{image.rect.x + 1, image.rect.y + 1, image.rect.width - 2, image.rect.height - 2};
    image.left = x0;
    image.top = y0;
  }
  SDL_UnlockSurface(drawn);
  SDL_FreeSurface(drawn);
  return image;
}

void GlyphAtlas::LetGo() {
  Reset();
  solid_ = {};
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  ++generation_;
}

}  // namespace meow
