#include "engine/platform/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace meow {
namespace {

constexpr int kGap = 2;        // clear pixels between pictures, so filtering never bleeds
constexpr int kSolidSize = 6;  // the white block; its inner pixels are sampled

uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  return static_cast<uint8_t>((row[x] & s->format->Amask) >> s->format->Ashift);
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages) : pageSize_(pageSize), maxPages_(std::max(1, maxPages)) {}

const GlyphImage& GlyphAtlas::Find(TTF_Font* font, char32_t codePoint) {
  const Key key{font, codePoint};
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  GlyphImage image = Rasterise(font, codePoint);
  return glyphs_.emplace(key, std::move(image)).first->second;
}

const GlyphImage& GlyphAtlas::Solid() {
  if (pages_.empty()) OpenPage();
  return solid_;
}

GlyphImage GlyphAtlas::Rasterise(TTF_Font* font, char32_t codePoint) {
  GlyphImage image;
  SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255});
  if (!drawn) return image;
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
  size_t page = 0;
  int px = 0, py = 0;
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  if (x1 >= 0 && Reserve(w, h, page, px, py)) {
    Texture& texture = *pages_[page].texture;
    std::vector<uint8_t>& pixels = texture.EditPixels();
    for (int y = 0; y < h; ++y) {
      uint8_t* row = pixels.data() + (static_cast<size_t>(py + y) * static_cast<size_t>(pageSize_) + static_cast<size_t>(px)) * 4;
      for (int x = 0; x < w; ++x) row[x * 4 + 3] = AlphaAt(drawn, x0 + x, y0 + y);
    }
    image.page = pages_[page].texture;
    image.rect = Rect{static_cast<float>(px), static_cast<float>(py), static_cast<float>(w), static_cast<float>(h)};
    image.left = x0;
    image.top = y0;
  }
  SDL_UnlockSurface(drawn);
  SDL_FreeSurface(drawn);
  return image;
}

bool GlyphAtlas::Reserve(int w, int h, size_t& page, int& x, int& y) {
  if (w + kGap > pageSize_ || h + kGap > pageSize_) return false;
  if (pages_.empty()) OpenPage();
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (ReserveOn(pages_[i], w, h, x, y)) {
      page = i;
      return true;
    }
  }
  if (static_cast<int>(pages_.size()) >= maxPages_) Reset();
  OpenPage();
  page = pages_.size() - 1;
  return ReserveOn(pages_.back(), w, h, x, y);
}

bool GlyphAtlas::ReserveOn(Page& page, int w, int h, int& x, int& y) {
  // The lowest row tall enough (and not more than a third taller), else a new row.
  Row* best = nullptr;
  for (Row& row : page.rows) {
    if (row.height >= h + kGap && row.height * 3 <= (h + kGap) * 4 && row.x + w + kGap <= pageSize_ &&
        (!best || row.height < best->height)) {
      best = &row;
    }
  }
  if (!best) {
    if (page.nextY + h + kGap > pageSize_) return false;
    page.rows.push_back(Row{page.nextY, h + kGap, kGap});
    page.nextY += h + kGap;
    best = &page.rows.back();
  }
  x = best->x;
  y = best->y + kGap;
  best->x += w + kGap;
  return true;
}

void GlyphAtlas::OpenPage() {
  std::vector<uint8_t> pixels(static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_) * 4, 255);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;  // clear white: edges fade to the glyph's own colour
  Page page;
  page.texture = std::make_shared<Texture>("GlyphPage", pageSize_, pageSize_, std::move(pixels));
  if (pages_.empty()) {
    // The white block sits in the first row of the first page.
    std::vector<uint8_t>& px = page.texture->EditPixels();
    for (int y = kGap; y < kGap + kSolidSize; ++y) {
      for (int x = kGap; x < kGap + kSolidSize; ++x) px[(static_cast<size_t>(y) * static_cast<size_t>(pageSize_) + static_cast<size_t>(x)) * 4 + 3] = 255;
    }
    page.rows.push_back(Row{0, kSolidSize + kGap, kSolidSize + 2 * kGap});
    page.nextY = kSolidSize + kGap;
    solid_.page = page.texture;
    solid_.rect = Rect{kGap + 2.0f, kGap + 2.0f, kSolidSize - 4.0f, kSolidSize - 4.0f};
  }
  pages_.push_back(std::move(page));
}

void GlyphAtlas::Reset() {
  pages_.clear();
  glyphs_.clear();
  solid_ = GlyphImage{};
  ++generation_;
}

}  // namespace meow
