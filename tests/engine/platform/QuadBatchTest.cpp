/*
 * Draws quads through QuadBatch onto a headless 64 x 64 surface and reads pixels back to see where
 * each part of a texture landed, how tint and alpha blended, and how many draw calls were used.
 * Textures pass through TextureCache to become SDL textures, are queued with Add and drawn by
 * Flush, so the pixels and the call count are checked after Flush. Colour reduces a pixel to one
 * letter, which lets a case state its expected picture as a short string. The last tests cover
 * re-uploading in the cache and drawing into a RenderTexture.
 */
#include "engine/platform/QuadBatch.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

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
      // Numbers the quarters 0 to 3, right adding 1 and bottom adding 2: (10, 3) gives 1, which is
      // blue. Quarter 3 matches none of the channels below and stays black.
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
  // White has to be tested first, since its red alone would satisfy the next line. Values of 200
  // or less count as off, so the letter K stands for any pixel without a strong channel.
  if (p[0] > 200 && p[1] > 200 && p[2] > 200) return 'W';
  if (p[0] > 200) return 'R';
  if (p[1] > 200) return 'G';
  if (p[2] > 200) return 'B';
  return 'K';
}

const std::array<Vec2, 4> kFullUv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};

// The corners run clockwise from the top left, the same order as kFullUv, so texture and box
// corners pair up by index.
std::array<Vec2, 4> Box(float x0, float y0, float x1, float y1) {
  return {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
}

// The surface is declared first because the cache and the batch are built from its renderer; being
// destroyed in reverse order, they are also gone before it.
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

// For the quarter turn, the texture's top left (red) goes to the screen's top right, blue to the
// bottom right, black to the bottom left and green to the top left. Read row by row, that is GRKB.
INSTANTIATE_TEST_SUITE_P(
    Turns, QuadOrientation,
    ::testing::Values(QuadCase{"plain", Box(0, 0, 64, 64), "RBGK"},
                      // 180° about the vertical axis: left and right swap.
                      QuadCase{"mirrored", {Vec2{64, 0}, Vec2{0, 0}, Vec2{0, 64}, Vec2{64, 64}}, "BRKG"},
                      QuadCase{"upside down", {Vec2{0, 64}, Vec2{64, 64}, Vec2{64, 0}, Vec2{0, 0}}, "GKRB"},
                      QuadCase{"quarter turn", {Vec2{64, 0}, Vec2{64, 64}, Vec2{0, 64}, Vec2{0, 0}}, "GRKB"}));

// A picture low on a tall page, turned 45° and crossing the target's edges,
// drawn by the software renderer's rotating copy: the colours at the
// diamond's top, right, left and bottom.
struct TurnedCase {
  const char* name;
  std::array<Vec2, 4> corners;
  const char* expected;
};

class TurnedFromATallPage : public QuadBatchTest, public ::testing::WithParamInterface<TurnedCase> {};

TEST_P(TurnedFromATallPage, DrawsItsQuadrantsInPlace) {
  ASSERT_TRUE(surface.Valid());
  constexpr int kHeight = 4096;
  const auto quadrants = Quadrants();
  std::vector<uint8_t> page(static_cast<size_t>(16) * kHeight * 4, 0);
  // The page is exactly as wide as the picture, so its rows are contiguous and one copy fills the
  // last 16 rows. The rest of the page stays transparent, and sampling the wrong rows would let
  // the white background through.
  std::copy(quadrants->Pixels().begin(), quadrants->Pixels().end(), page.end() - 16 * 16 * 4);
  const auto tall = std::make_shared<Texture>("tall", 16, kHeight, std::move(page));
  // The picture starts at row 4080, so top is 4080 / 4096 = 0.99609375, which a float holds
  // exactly.
  const float top = static_cast<float>(kHeight - 16) / kHeight;
  ClearWhite();
  batch.Add(cache.Get(tall), GetParam().corners, {Vec2{0, top}, Vec2{1, top}, Vec2{1, 1}, Vec2{0, 1}}, Color());
  batch.Flush();
  const PixelBuffer px = surface.ReadPixels(4);
  const std::string got{Colour(px, 32, 8), Colour(px, 56, 32), Colour(px, 8, 32), Colour(px, 32, 56)};
  EXPECT_EQ(got, GetParam().expected) << GetParam().name;
  EXPECT_EQ(batch.DrawCalls(), 1);
}

// Both diamonds are centred on (32, 32) and reach 45.25 from it, which makes their sides about 64
// long. Mirroring exchanges the right and left corners, so blue and green trade places while red
// stays on top and black at the bottom.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedFromATallPage,
    ::testing::Values(TurnedCase{"turned", {Vec2{32, -13.25f}, Vec2{77.25f, 32}, Vec2{32, 77.25f}, Vec2{-13.25f, 32}}, "RBGK"},
                      TurnedCase{"turned and mirrored",
                                 {Vec2{32, -13.25f}, Vec2{-13.25f, 32}, Vec2{32, 77.25f}, Vec2{77.25f, 32}},
                                 "RGBK"}));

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
  // Black at alpha 0.5 leaves about half of the white, 255 * 0.5 = 127.5; the tolerance allows for
  // rounding.
  EXPECT_NEAR(px.At(50, 10)[0], 128, 2);  // half black over white
}

// The six quads cover the same box, so the last one cannot move back past the b quads to the first
// run. The runs are a a, b b b and a.
TEST_F(QuadBatchTest, SplitsDrawCallsOnlyWhereTheTextureChanges) {
  auto a = cache.Get(Quadrants());
  auto other = std::make_shared<Texture>("o", 1, 1, std::vector<uint8_t>{0, 0, 0, 255});
  auto b = cache.Get(other);
  for (SDL_Texture* t : {a, a, b, b, b, a}) batch.Add(t, Box(0, 0, 4, 4), kFullUv, Color());
  batch.Flush();
  EXPECT_EQ(batch.DrawCalls(), 3);
  EXPECT_EQ(batch.Quads(), 6);
}

// Quads of two white textures (1 and 2) tinted per quad: how many calls they
// take and what shows where once drawn in order.
struct Placed {
  int texture;
  std::array<Vec2, 4> corners;
  Color tint;
  // Null lifts the clip again for this quad. Otherwise the rectangle has to outlive the case, as
  // only its address is kept.
  const SDL_Rect* clip = nullptr;
};

struct MergeCase {
  const char* name;
  std::vector<Placed> quads;
  int calls;
  std::vector<std::tuple<int, int, char>> shows;  // x, y, colour
};

class RunMerging : public QuadBatchTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(RunMerging, AQuadJoinsAnEarlierRunOnlyWhenNothingBetweenCoversIt) {
  const MergeCase& c = GetParam();
  ASSERT_TRUE(surface.Valid());
  // Both textures are plain white, so the colour seen comes from the tint alone and shows which
  // quad ended up on top.
  auto one = std::make_shared<Texture>("1", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  auto two = std::make_shared<Texture>("2", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  ClearWhite();
  for (const Placed& q : c.quads) {
    // The clip is set anew before each Add, so a quad does not inherit the one before it.
    batch.SetClip(q.clip);
    batch.Add(cache.Get(q.texture == 1 ? one : two), q.corners, kFullUv, q.tint, static_cast<uint64_t>(q.texture));
  }
  batch.Flush();
  EXPECT_EQ(batch.DrawCalls(), c.calls) << c.name;
  const PixelBuffer px = surface.ReadPixels(4);
  for (const auto& [x, y, colour] : c.shows) EXPECT_EQ(Colour(px, x, y), colour) << c.name << " at " << x << "," << y;
}

const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1);
const SDL_Rect kLeftHalf{0, 0, 32, 64};

// In the first case the green quad spans x 48 to 64 and misses the blue one at 24 to 40, so it
// joins the first run: two calls. In the second it overlaps blue and needs a third. In "above a
// joined quad" the last blue quad joins the second run, which is still drawn after the green one
// in the first. An upright quad can be cut to its clip and share a call with an unclipped one; the
// turned one takes a call of its own.
INSTANTIATE_TEST_SUITE_P(
    Orders, RunMerging,
    ::testing::Values(
        MergeCase{"apart", {{1, Box(0, 0, 16, 16), kRed}, {2, Box(24, 0, 40, 16), kBlue}, {1, Box(48, 0, 64, 16), kGreen}},
                  2, {{8, 8, 'R'}, {32, 8, 'B'}, {56, 8, 'G'}}},
        MergeCase{"over what came between",
                  {{1, Box(0, 0, 32, 32), kRed}, {2, Box(16, 16, 48, 48), kBlue}, {1, Box(24, 24, 40, 40), kGreen}},
                  3, {{8, 8, 'R'}, {20, 20, 'B'}, {28, 28, 'G'}, {44, 44, 'B'}}},
        MergeCase{"alternating apart",
                  {{1, Box(0, 0, 8, 8), kRed}, {2, Box(16, 0, 24, 8), kBlue}, {1, Box(32, 0, 40, 8), kRed},
                   {2, Box(48, 0, 56, 8), kBlue}},
                  2, {{4, 4, 'R'}, {20, 4, 'B'}, {36, 4, 'R'}, {52, 4, 'B'}}},
        // The last quad may not join a run drawn under one it covers.
        MergeCase{"above a joined quad",
                  {{1, Box(0, 0, 32, 32), kRed}, {2, Box(0, 0, 32, 32), kBlue}, {1, Box(40, 40, 60, 60), kGreen},
                   {2, Box(44, 44, 60, 60), kBlue}},
                  2, {{16, 16, 'B'}, {42, 42, 'G'}, {50, 50, 'B'}}},
        MergeCase{"cut to its clip", {{1, Box(0, 0, 64, 64), kRed, &kLeftHalf}, {1, Box(40, 0, 64, 64), kGreen}}, 1,
                  {{16, 16, 'R'}, {36, 16, 'W'}, {50, 16, 'G'}}},
        MergeCase{"turned and clipped",
                  {{1, {Vec2{32, 0}, Vec2{64, 32}, Vec2{32, 64}, Vec2{0, 32}}, kRed, &kLeftHalf},
                   {1, Box(0, 0, 8, 8), kGreen}},
                  2, {{20, 32, 'R'}, {40, 32, 'W'}, {4, 4, 'G'}}}),
    [](const ::testing::TestParamInfo<MergeCase>& test) {
      // GoogleTest accepts only letters, digits and underscores in a test name, so "cut to its
      // clip" becomes cut_to_its_clip.
      std::string name = test.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST_F(QuadBatchTest, TextureCacheReuploadsEditedAndDropsVanishedTextures) {
  auto texture = Quadrants();
  SDL_Texture* first = cache.Get(texture);
  EXPECT_EQ(cache.Get(texture), first);
  // Clearing the red byte is enough, as green and blue are already 0 there. Drawn at twice its
  // size, this texel covers screen pixels 0 and 1 each way, while (8, 8) still shows texel (4, 4),
  // which is red.
  texture->EditPixels()[0] = 0;  // top-left pixel now black
  ClearWhite();
  batch.Add(cache.Get(texture), Box(0, 0, 32, 32), kFullUv, Color());
  batch.Flush();
  EXPECT_EQ(Colour(surface.ReadPixels(4), 0, 0), 'K');
  EXPECT_EQ(Colour(surface.ReadPixels(4), 8, 8), 'R');
  // The test gives up its own reference first, so Collect can empty the cache only if the cache
  // does not keep the texture alive itself.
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
  // This has to happen while the target is still bound, or queued quads would miss it. The quad
  // fills the left 8 columns, which leaves x = 12 showing the clear colour.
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
