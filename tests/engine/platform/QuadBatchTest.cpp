#include "engine/platform/QuadBatch.h"

#include <gtest/gtest.h>

#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/RenderTexture.h"
#include "engine/platform/TextureCache.h"

namespace meow {
namespace {

// 16 x 16 texture: top-left red, top-right blue, bottom-left green, bottom-right black.
std::shared_ptr<Texture> Quadrants() {
  std::vector<uint8_t> px(16 * 16 * 4, 255);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = &px[static_cast<size_t>((y * 16 + x) * 4)];
      const int q = (x >= 8) + (y >= 8) * 2;
      p[0] = q == 0 ? 255 : 0;
      p[1] = q == 2 ? 255 : 0;
      p[2] = q == 1 ? 255 : 0;
    }
  }
  return std::make_shared<Texture>("quadrants", 16, 16, std::move(px));
}

char Colour(const PixelBuffer& px, int x, int y) {
  const uint8_t* p = px.At(x, y);
  if (p[0] > 200 && p[1] > 200 && p[2] > 200) return 'W';
  if (p[0] > 200) return 'R';
  if (p[1] > 200) return 'G';
  if (p[2] > 200) return 'B';
  return 'K';
}

const std::array<Vec2, 4> kFullUv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};

std::array<Vec2, 4> Box(float x0, float y0, float x1, float y1) {
  return {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
}

class QuadBatchTest : public ::testing::Test {
 protected:
  HeadlessSurface surface{64, 64};
  TextureCache cache{surface.Renderer()};
  QuadBatch batch{surface.Renderer()};

  void ClearWhite() {
    SDL_SetRenderDrawColor(surface.Renderer(), 255, 255, 255, 255);
    SDL_RenderClear(surface.Renderer());
  }
};

struct QuadCase {
  const char* name;
  std::array<Vec2, 4> corners;  // texture corners TL, TR, BR, BL land here
  const char* expected;         // colours at the four quarter centres: TL TR BL BR of the screen box
};

class QuadOrientation : public QuadBatchTest, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(QuadOrientation, CornersDecideWhereEachPartOfTheTextureGoes) {
  ASSERT_TRUE(surface.Valid());
  ClearWhite();
  batch.Add(cache.Get(Quadrants()), GetParam().corners, kFullUv, Color());
  batch.Flush();
  const PixelBuffer px = surface.ReadPixels(4);
  const std::string got{Colour(px, 16, 16), Colour(px, 48, 16), Colour(px, 16, 48), Colour(px, 48, 48)};
  EXPECT_EQ(got, GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Turns, QuadOrientation,
    ::testing::Values(QuadCase{"plain", Box(0, 0, 64, 64), "RBGK"},
                      // 180° about the vertical axis: left and right swap.
                      QuadCase{"mirrored", {Vec2{64, 0}, Vec2{0, 0}, Vec2{0, 64}, Vec2{64, 64}}, "BRKG"},
                      QuadCase{"upside down", {Vec2{0, 64}, Vec2{64, 64}, Vec2{64, 0}, Vec2{0, 0}}, "GKRB"},
                      QuadCase{"quarter turn", {Vec2{64, 0}, Vec2{64, 64}, Vec2{0, 64}, Vec2{0, 0}}, "GRKB"}));

TEST_F(QuadBatchTest, TintAndAlphaBlendOverTheBackground) {
  ClearWhite();
  auto white = std::make_shared<Texture>("w", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  batch.Add(cache.Get(white), Box(0, 0, 32, 32), kFullUv, Color(0, 1, 0, 1));
  batch.Add(cache.Get(white), Box(32, 0, 64, 32), kFullUv, Color(0, 0, 0, 0.5f));
  batch.Flush();
  const PixelBuffer px = surface.ReadPixels(3);
  EXPECT_EQ(px.channels, 3);
  EXPECT_EQ(px.At(10, 10)[0], 0);
  EXPECT_EQ(px.At(10, 10)[1], 255);
  EXPECT_NEAR(px.At(50, 10)[0], 128, 2);  // half black over white
}

TEST_F(QuadBatchTest, SplitsDrawCallsOnlyWhereTheTextureChanges) {
  auto a = cache.Get(Quadrants());
  auto other = std::make_shared<Texture>("o", 1, 1, std::vector<uint8_t>{0, 0, 0, 255});
  auto b = cache.Get(other);
  for (SDL_Texture* t : {a, a, b, b, b, a}) batch.Add(t, Box(0, 0, 4, 4), kFullUv, Color());
  batch.Flush();
  EXPECT_EQ(batch.DrawCalls(), 3);
  EXPECT_EQ(batch.Quads(), 6);
}

TEST_F(QuadBatchTest, TextureCacheReuploadsEditedAndDropsVanishedTextures) {
  auto texture = Quadrants();
  SDL_Texture* first = cache.Get(texture);
  EXPECT_EQ(cache.Get(texture), first);
  texture->EditPixels()[0] = 0;  // top-left pixel now black
  ClearWhite();
  batch.Add(cache.Get(texture), Box(0, 0, 32, 32), kFullUv, Color());
  batch.Flush();
  EXPECT_EQ(Colour(surface.ReadPixels(4), 0, 0), 'K');
  EXPECT_EQ(Colour(surface.ReadPixels(4), 8, 8), 'R');
  texture.reset();
  cache.Collect();
  EXPECT_EQ(cache.Size(), 0u);
}

TEST_F(QuadBatchTest, RenderTextureKeepsItsOwnClearColourAndReadsBack) {
  RenderTexture target(surface.Renderer(), 16, 8);
  ASSERT_TRUE(target.Valid());
  target.Bind();
  target.Clear(Color(1, 0, 1, 1));
  batch.Add(cache.Get(Quadrants()), Box(0, 0, 8, 8), kFullUv, Color());
  batch.Flush();
  const PixelBuffer rgba = target.ReadPixels(4);
  target.Unbind();
  ASSERT_EQ(rgba.width, 16);
  ASSERT_EQ(rgba.height, 8);
  EXPECT_EQ(Colour(rgba, 1, 1), 'R');
  EXPECT_EQ(rgba.At(12, 2)[0], 255);  // clear colour magenta
  EXPECT_EQ(rgba.At(12, 2)[1], 0);
  EXPECT_EQ(rgba.At(12, 2)[2], 255);
  const PixelBuffer rgb = target.ReadPixels(3);
  EXPECT_EQ(rgb.channels, 3);
  EXPECT_EQ(rgb.At(12, 2)[1], 0);
  EXPECT_EQ(Colour(rgb, 6, 1), 'B');
}

}  // namespace
}  // namespace meow
