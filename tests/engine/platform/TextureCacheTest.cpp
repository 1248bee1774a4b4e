#include "engine/platform/TextureCache.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/platform/HeadlessSurface.h"

namespace meow {
namespace {

constexpr int kW = 40, kH = 30;

// A texture made of the pieces in `shown` that counts how often it is
// composed and notes whether its pixels were held whole while it was.
struct PiecesTexture {
  int composed = 0;
  bool heldWhileComposing = false;
  std::vector<Texture::Region> shown = {Piece(1, 2, 7, 5, 20), Piece(20, 10, 12, 9, 140)};
  std::shared_ptr<Texture> texture;

  static Texture::Region Piece(int x, int y, int w, int h, uint8_t seed) {
    Texture::Region piece{x, y, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (size_t i = 0; i < piece.rgba.size(); ++i) piece.rgba[i] = static_cast<uint8_t>(seed + i * 7);
    return piece;
  }

  PiecesTexture() {
    texture = std::make_shared<Texture>("Pieces", kW, kH, [this](const Texture::PieceSink& sink) {
      ++composed;
      heldWhileComposing = heldWhileComposing || texture->PixelsHeld();
      for (const Texture::Region& piece : shown) sink(piece);
    });
  }

  // The pixels the texture shows: its pieces where they are, clear elsewhere.
  std::vector<uint8_t> Expected(int height) const {
    std::vector<uint8_t> out(static_cast<size_t>(kW) * height * 4, 0);
    for (const Texture::Region& piece : shown) {
      for (int row = 0; row < piece.height; ++row) {
        std::copy_n(piece.rgba.begin() + static_cast<ptrdiff_t>(row) * piece.width * 4, piece.width * 4,
                    out.begin() + (static_cast<ptrdiff_t>(piece.y + row) * kW + piece.x) * 4);
      }
    }
    return out;
  }
};

// What a renderer's copy holds, drawn 1:1 without blending and read back.
std::vector<uint8_t> OnGpu(HeadlessSurface& surface, SDL_Texture* gpu) {
  int w = 0, h = 0;
  SDL_QueryTexture(gpu, nullptr, nullptr, &w, &h);
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);
  const SDL_Rect to{0, 0, w, h};
  SDL_RenderCopy(surface.Renderer(), gpu, nullptr, &to);
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
  const PixelBuffer drawn = surface.ReadPixels();
  std::vector<uint8_t> out;
  for (int y = 0; y < h; ++y) out.insert(out.end(), drawn.Row(y), drawn.Row(y) + static_cast<ptrdiff_t>(w) * 4);
  return out;
}

// A texture made of pieces reaches each renderer piece by piece: its pixels
// are never made whole for it, and read whole they are what the copies show.
// A copy made again in place is cleared first: a piece gone since is gone there.
TEST(TextureCacheTest, ATextureOfPiecesIsUploadedPieceByPieceWithoutItsWholePixels) {
  HeadlessSurface surface(kW, 2 * kH), other(kW, 2 * kH);
  TextureCache cache(surface.Renderer()), otherCache(other.Renderer());
  PiecesTexture pieces;
  SDL_Texture* gpu = cache.Get(pieces.texture);
  ASSERT_TRUE(gpu);
  ASSERT_TRUE(otherCache.Get(pieces.texture));
  EXPECT_EQ(pieces.composed, 2) << "once for each copy";
  EXPECT_FALSE(pieces.heldWhileComposing);
  EXPECT_FALSE(pieces.texture->PixelsHeld());
  EXPECT_EQ(OnGpu(surface, gpu), pieces.Expected(kH));

  pieces.shown.pop_back();
  pieces.texture->WriteRegion(PiecesTexture::Piece(10, 20, 4, 4, 60));
  ASSERT_TRUE(otherCache.Get(pieces.texture));  // takes the rectangle: the other copy cannot
  EXPECT_EQ(cache.Get(pieces.texture), gpu) << "made again in place";
  EXPECT_EQ(pieces.composed, 3);
  EXPECT_FALSE(pieces.heldWhileComposing);
  EXPECT_EQ(OnGpu(surface, gpu), pieces.Expected(kH));
  EXPECT_EQ(pieces.texture->Pixels(), pieces.Expected(kH));
}

// A new size makes nothing by itself; the next copy is made at that size
// from the pieces, and the copy before lives until Collect.
TEST(TextureCacheTest, AResizedTextureOfPiecesIsMadeAgainAtItsNewSizeOnlyWhenAsked) {
  HeadlessSurface surface(kW, 2 * kH);
  TextureCache cache(surface.Renderer());
  PiecesTexture pieces;
  SDL_Texture* before = cache.Get(pieces.texture);
  ASSERT_TRUE(before);
  pieces.texture->Resize(kW, 2 * kH);
  pieces.texture->Resize(kW, 2 * kH);
  EXPECT_EQ(pieces.composed, 1) << "growing composes nothing";
  SDL_Texture* gpu = cache.Get(pieces.texture);
  ASSERT_TRUE(gpu);
  EXPECT_EQ(pieces.composed, 2);
  EXPECT_FALSE(pieces.heldWhileComposing);
  EXPECT_EQ(SDL_QueryTexture(before, nullptr, nullptr, nullptr, nullptr), 0);
  cache.Collect();
  EXPECT_EQ(OnGpu(surface, gpu), pieces.Expected(2 * kH));
}

// While outgrown textures are held, one that outgrew its copy is not made
// again however often it grows and is asked for; once let go, it is made
// once, at its last size.
TEST(TextureCacheTest, AHeldOutgrownTextureIsMadeAgainOnceWhenLetGo) {
  HeadlessSurface surface(kW, 3 * kH);
  TextureCache cache(surface.Renderer());
  PiecesTexture pieces, steady;
  ASSERT_TRUE(cache.Get(pieces.texture));
  SDL_Texture* steadyGpu = cache.Get(steady.texture);
  cache.HoldOutgrown(true);
  EXPECT_EQ(cache.Get(steady.texture), steadyGpu) << "a texture of its copy's size is served";
  EXPECT_FALSE(cache.Outgrown());
  for (const int rows : {2 * kH, 3 * kH}) {
    pieces.texture->Resize(kW, rows);
    EXPECT_EQ(cache.Get(pieces.texture), nullptr);
  }
  EXPECT_TRUE(cache.Outgrown());
  EXPECT_EQ(pieces.composed, 1);
  cache.HoldOutgrown(false);
  EXPECT_FALSE(cache.Outgrown());
  SDL_Texture* gpu = cache.Get(pieces.texture);
  ASSERT_TRUE(gpu);
  EXPECT_EQ(pieces.composed, 2);
  cache.Collect();
  EXPECT_EQ(OnGpu(surface, gpu), pieces.Expected(3 * kH));
}

// Destroyed copies are let go at once (a GL driver frees one only once a
// draw binds another texture in its place): that draw leaves the target as
// it was, and copies made afterwards are whole.
TEST(TextureCacheTest, LettingDestroyedCopiesGoDrawsNothing) {
  HeadlessSurface surface(kW, 3 * kH);
  TextureCache cache(surface.Renderer());
  PiecesTexture pieces, gone;
  SDL_Texture* gpu = cache.Get(pieces.texture);
  ASSERT_TRUE(gpu && cache.Get(gone.texture));
  OnGpu(surface, gpu);
  const PixelBuffer before = surface.ReadPixels();
  pieces.texture->Resize(kW, 2 * kH);
  cache.DropOutgrown();
  gone.texture.reset();
  cache.Collect();
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(surface.ReadPixels().pixels, before.pixels);
  SDL_Texture* grown = cache.Get(pieces.texture);
  ASSERT_TRUE(grown);
  EXPECT_EQ(OnGpu(surface, grown), pieces.Expected(2 * kH));
}

}  // namespace
}  // namespace meow
