#include "engine/platform/SpritePages.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "TempPath.h"
#include "engine/base/Paths.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/Resources.h"
#include "engine/platform/RuntimePages.h"
#include "engine/platform/TextureCache.h"

namespace meow {
namespace {

constexpr int kPad = RuntimePages::kPad;

// The height of a page whose lowest picture ends `rows` down.
int PageRows(int rows) { return (rows + RuntimePages::kGrowth - 1) / RuntimePages::kGrowth * RuntimePages::kGrowth; }

// A picture whose every pixel differs, so a shifted or bled copy shows.
PixelBuffer Picture(int w, int h, uint8_t seed) {
  PixelBuffer image(w, h, 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = static_cast<uint8_t>(seed + x * 7);
      p[1] = static_cast<uint8_t>(seed + y * 13);
      p[2] = seed;
      p[3] = static_cast<uint8_t>(128 + (x + y) % 100);
    }
  }
  return image;
}

// Pixels of `page` (width `stride`) that differ from `picture` drawn with its
// edges repeated kPad pixels outward at the sprite's rectangle.
int WrongPixels(const uint8_t* page, int stride, Rect rect, const PixelBuffer& picture) {
  int wrong = 0;
  for (int y = -kPad; y < picture.height + kPad; ++y) {
    for (int x = -kPad; x < picture.width + kPad; ++x) {
      const uint8_t* own = picture.At(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
      const uint8_t* at = page + (static_cast<size_t>(static_cast<int>(rect.y) + y) * stride +
                                  static_cast<size_t>(static_cast<int>(rect.x) + x)) * 4;
      wrong += std::equal(own, own + 4, at) ? 0 : 1;
    }
  }
  return wrong;
}

class SpritePagesTest : public ::testing::Test {
 protected:
  std::filesystem::path root = test::TempPath("meow_sprite_pages_test");
  std::filesystem::path previous;
  PixelBuffer head = Picture(8, 6, 10);
  PixelBuffer item = Picture(6, 6, 90);
  PixelBuffer tall = Picture(10, 300, 170);

  void SetUp() override {
    previous = Paths::AssetsPath();
    std::filesystem::remove_all(root);
    const auto sprites = root / "Resources/Sprites";
    std::filesystem::create_directories(sprites / "Parts1920/Head");
    std::filesystem::create_directories(sprites / "Object1");
    std::filesystem::create_directories(sprites / "Background");
    std::filesystem::create_directories(root / "Resources/SpritePages");
    ASSERT_TRUE(PngCodec::WriteFile(sprites / "Parts1920/Head/Head_1.png", head));
    ASSERT_TRUE(PngCodec::WriteFile(sprites / "Object1/7.png", item));
    ASSERT_TRUE(PngCodec::WriteFile(sprites / "Object1/Tall.png", tall));
    ASSERT_TRUE(PngCodec::WriteFile(sprites / "Background/3.png", PixelBuffer(40, 20, 4)));
    std::ofstream(root / "Resources/SpritePages/SpritePages.xml")
        << R"(<SpritePages><Sprite path="Sprites/Parts1920/Head/Head_1" w="8" h="6"/>)"
        << R"(<Sprite path="Sprites/Object1/7" w="6" h="6"/><Sprite path="Sprites/Object1/Tall" w="10" h="300"/>)"
        << R"(<Sprite path="Sprites/Object1/Gone" w="6" h="6"/></SpritePages>)";
    Paths::SetAssetsPath(root);
    Resources::Clear();
  }
  void TearDown() override {
    Resources::Clear();
    Paths::SetAssetsPath(previous);
    std::filesystem::remove_all(root);
  }

  // Pixels of a renderer's copy under a sprite's padded rectangle that
  // differ from the picture with its repeated edges (drawn 1:1, no blending).
  static int WrongOnGpu(HeadlessSurface& surface, SDL_Texture* gpu, const Sprite& sprite,
                        const PixelBuffer& picture) {
    const Rect r = sprite.TextureRect();
    const int w = picture.width + 2 * kPad, h = picture.height + 2 * kPad;
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);
    const SDL_Rect from{static_cast<int>(r.x) - kPad, static_cast<int>(r.y) - kPad, w, h};
    const SDL_Rect to{0, 0, w, h};
    SDL_RenderCopy(surface.Renderer(), gpu, &from, &to);
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    const PixelBuffer drawn = surface.ReadPixels();
    return WrongPixels(drawn.pixels.data(), drawn.width, Rect{kPad, kPad, r.width, r.height}, picture);
  }
};

// Pictures in use go onto one shared page with their own pixels and edges;
// the same sprite comes back while held; listed pictures without a file and
// pictures not listed behave as before.
TEST_F(SpritePagesTest, PicturesInUseShareOnePageWithTheirPixelsAndPaddedEdges) {
  auto headSprite = Resources::LoadSprite("Sprites/Parts1920/Head/Head_1");
  auto itemSprite = Resources::LoadSprite("Sprites/Object1/7");
  ASSERT_TRUE(headSprite);
  ASSERT_TRUE(itemSprite);
  EXPECT_EQ(headSprite->Name(), "Head_1");
  EXPECT_EQ(headSprite->PixelSize(), Vec2(8, 6));
  EXPECT_EQ(headSprite->Pivot(), Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(headSprite->PixelsPerUnit(), 100);
  const auto& page = headSprite->GetTexture();
  EXPECT_EQ(page, itemSprite->GetTexture()) << "a part and an item on one page";
  EXPECT_EQ(page->Width(), RuntimePages::kPageWidth);
  EXPECT_EQ(page->Height(), RuntimePages::kGrowth) << "only as tall as what is on it";
  EXPECT_EQ(Resources::LoadSprite("Sprites/Object1/7"), itemSprite);
  const std::vector<uint8_t> pixels = page->Pixels();
  EXPECT_EQ(WrongPixels(pixels.data(), page->Width(), headSprite->TextureRect(), head), 0);
  EXPECT_EQ(WrongPixels(pixels.data(), page->Width(), itemSprite->TextureRect(), item), 0);
  const Rect a = headSprite->TextureRect(), b = itemSprite->TextureRect();
  EXPECT_TRUE(a.x + a.width + kPad <= b.x - kPad || b.x + b.width + kPad <= a.x - kPad ||
              a.y + a.height + kPad <= b.y - kPad || b.y + b.height + kPad <= a.y - kPad)
      << "padded rectangles apart";
  EXPECT_FALSE(Resources::LoadSprite("Sprites/Object1/Gone"));
  auto background = Resources::LoadSprite("Sprites/Background/3");
  ASSERT_TRUE(background);
  EXPECT_EQ(background->GetTexture()->Width(), 40) << "not listed: its own texture";
}

// A picture added after a renderer made its copy reaches that copy as its
// own rectangle: no CPU copy of the page is kept and the copy stays. Another
// renderer whose copy predates the rectangle makes its copy again.
TEST_F(SpritePagesTest, APictureAddedAfterUploadReachesEveryCopyWithoutACpuPage) {
  HeadlessSurface surface(32, 32), other(32, 32);
  TextureCache cache(surface.Renderer()), otherCache(other.Renderer());
  auto headSprite = Resources::LoadSprite("Sprites/Parts1920/Head/Head_1");
  const auto page = headSprite->GetTexture();
  SDL_Texture* gpu = cache.Get(page);
  ASSERT_TRUE(gpu);
  ASSERT_TRUE(otherCache.Get(page));
  EXPECT_FALSE(page->PixelsHeld());
  auto itemSprite = Resources::LoadSprite("Sprites/Object1/7");
  ASSERT_EQ(itemSprite->GetTexture(), page);
  EXPECT_FALSE(page->PixelsHeld()) << "the new rectangle alone, not the page";
  EXPECT_EQ(cache.Get(page), gpu) << "the same copy, brought up to date";
  EXPECT_FALSE(page->PixelsHeld());
  EXPECT_EQ(WrongOnGpu(surface, gpu, *itemSprite, item), 0);
  EXPECT_EQ(WrongOnGpu(surface, gpu, *headSprite, head), 0);
  SDL_Texture* otherGpu = otherCache.Get(page);
  ASSERT_TRUE(otherGpu);
  EXPECT_EQ(WrongOnGpu(other, otherGpu, *itemSprite, item), 0);
  EXPECT_EQ(WrongOnGpu(other, otherGpu, *headSprite, head), 0);
}

// A picture below the page's end makes the page taller; what was on it
// stays, and every copy is made again at the new size.
TEST_F(SpritePagesTest, APageGrowsForAPictureBelowItsEndAndKeepsWhatWasOnIt) {
  HeadlessSurface surface(32, 400);
  TextureCache cache(surface.Renderer());
  auto headSprite = Resources::LoadSprite("Sprites/Parts1920/Head/Head_1");
  const auto page = headSprite->GetTexture();
  SDL_Texture* before = cache.Get(page);
  ASSERT_TRUE(before);
  auto tallSprite = Resources::LoadSprite("Sprites/Object1/Tall");
  ASSERT_EQ(tallSprite->GetTexture(), page);
  EXPECT_EQ(page->Height(), PageRows(300 + 2 * kPad));
  SDL_Texture* gpu = cache.Get(page);
  ASSERT_TRUE(gpu);
  // Quads recorded before the page grew still name the old copy until the frame is drawn.
  EXPECT_EQ(SDL_QueryTexture(before, nullptr, nullptr, nullptr, nullptr), 0);
  cache.Collect();
  int h = 0;
  SDL_QueryTexture(gpu, nullptr, nullptr, nullptr, &h);
  EXPECT_EQ(h, page->Height());
  EXPECT_EQ(WrongOnGpu(surface, gpu, *tallSprite, tall), 0);
  EXPECT_EQ(WrongOnGpu(surface, gpu, *headSprite, head), 0);
}

// A picture asked for takes its place on the page only when it is first
// drawn: until then the page holds nothing of it, however large; drawn after
// others were uploaded, it grows the page and draws its own pixels.
TEST_F(SpritePagesTest, APictureAskedForTakesItsPlaceWhenFirstDrawn) {
  HeadlessSurface surface(32, 400);
  TextureCache cache(surface.Renderer());
  auto tallSprite = Resources::LoadSprite("Sprites/Object1/Tall");
  auto headSprite = Resources::LoadSprite("Sprites/Parts1920/Head/Head_1");
  ASSERT_TRUE(tallSprite);
  EXPECT_EQ(tallSprite->PixelSize(), Vec2(10, 300)) << "its size is known before it is placed";
  EXPECT_FALSE(tallSprite->Placed());
  const auto page = headSprite->GetTexture();
  ASSERT_TRUE(cache.Get(page));
  EXPECT_EQ(page->Height(), RuntimePages::kGrowth) << "the tall picture, never drawn, takes no rows";
  EXPECT_FALSE(tallSprite->Placed());
  EXPECT_EQ(Resources::LoadSprite("Sprites/Object1/Tall"), tallSprite) << "the same sprite, still waiting";
  ASSERT_EQ(tallSprite->GetTexture(), page);
  EXPECT_TRUE(tallSprite->Placed());
  EXPECT_EQ(page->Height(), PageRows(300 + 2 * kPad));
  SDL_Texture* gpu = cache.Get(page);
  ASSERT_TRUE(gpu);
  EXPECT_EQ(WrongOnGpu(surface, gpu, *tallSprite, tall), 0);
  EXPECT_EQ(WrongOnGpu(surface, gpu, *headSprite, head), 0);
}

// A screen shown again (its pictures let go, then asked for anew) finds its
// pictures where they were: the page does not grow, and what is drawn there
// is the picture, also after the page's copy was made again meanwhile.
TEST_F(SpritePagesTest, APictureAskedForAgainTakesItsOldPlace) {
  HeadlessSurface surface(32, 400);
  TextureCache cache(surface.Renderer());
  auto headSprite = Resources::LoadSprite("Sprites/Parts1920/Head/Head_1");
  auto tallSprite = Resources::LoadSprite("Sprites/Object1/Tall");
  const auto page = headSprite->GetTexture();
  ASSERT_EQ(tallSprite->GetTexture(), page);
  const Rect place = tallSprite->TextureRect();
  const int rows = page->Height();
  ASSERT_TRUE(cache.Get(page));
  tallSprite.reset();
  cache.Clear();  // a copy made while the picture is gone leaves its place cleared
  ASSERT_TRUE(cache.Get(page));

  tallSprite = Resources::LoadSprite("Sprites/Object1/Tall");
  ASSERT_EQ(tallSprite->GetTexture(), page);
  EXPECT_EQ(tallSprite->TextureRect(), place);
  EXPECT_EQ(page->Height(), rows) << "the page did not grow";
  SDL_Texture* gpu = cache.Get(page);
  ASSERT_TRUE(gpu);
  EXPECT_EQ(WrongOnGpu(surface, gpu, *tallSprite, tall), 0);
  EXPECT_EQ(WrongOnGpu(surface, gpu, *headSprite, head), 0);
}

// Pictures made at run time (a coloured one, and a white glyph kept as its
// alpha) join the listed pictures' page, and their pixels come back when the
// page is composed again after its upload.
TEST_F(SpritePagesTest, APictureMadeAtRunTimeSharesThePageAndIsComposedAgain) {
  HeadlessSurface surface(32, 32);
  TextureCache cache(surface.Renderer());
  auto headSprite = Resources::LoadSprite("Sprites/Parts1920/Head/Head_1");
  const auto page = headSprite->GetTexture();
  const PixelBuffer coloured = Picture(5, 4, 50);
  PixelBuffer glyph = Picture(7, 3, 90);
  for (size_t i = 0; i < glyph.pixels.size(); i += 4) {
    glyph.pixels[i] = glyph.pixels[i + 1] = glyph.pixels[i + 2] = 255;
    glyph.pixels[i + 3] = static_cast<uint8_t>(i * 13);
  }
  auto madeColoured = Resources::AddToSpritePage(5, 4, coloured.pixels, "Coloured");
  auto madeGlyph = Resources::AddToSpritePage(7, 3, glyph.pixels, "Glyph");
  ASSERT_TRUE(madeColoured && madeGlyph);
  EXPECT_EQ(madeColoured->GetTexture(), page);
  EXPECT_EQ(madeGlyph->GetTexture(), page);
  EXPECT_EQ(madeColoured->TextureRect().width, 5);
  ASSERT_TRUE(cache.Get(page));
  EXPECT_FALSE(page->PixelsHeld());
  const std::vector<uint8_t> composed = page->Pixels();  // made again from the files and the kept pixels
  EXPECT_EQ(WrongPixels(composed.data(), page->Width(), madeColoured->TextureRect(), coloured), 0);
  EXPECT_EQ(WrongPixels(composed.data(), page->Width(), madeGlyph->TextureRect(), glyph), 0);
  EXPECT_EQ(WrongPixels(composed.data(), page->Width(), headSprite->TextureRect(), head), 0);
  EXPECT_FALSE(Resources::AddToSpritePage(RuntimePages::kPageWidth, 1, std::vector<uint8_t>(RuntimePages::kPageWidth * 4), "Wide"));
  EXPECT_FALSE(Resources::AddToSpritePage(5, 4, std::vector<uint8_t>(8), "Short"));
}

// A listed part of a picture is all its page holds of it, with the part's
// edges repeated; the sprite keeps the whole picture's size. A part that is
// not inside its picture makes the listing unusable, as any bad entry does.
TEST_F(SpritePagesTest, APageHoldsOnlyTheListedPartOfAPicture) {
  const auto listing = root / "Resources/SpritePages/SpritePages.xml";
  std::ofstream(listing) << R"(<SpritePages><Sprite path="Sprites/Object1/Tall" w="10" h="300" x="2" y="40" dw="7" dh="50"/></SpritePages>)";
  Resources::Clear();
  auto tallSprite = Resources::LoadSprite("Sprites/Object1/Tall");
  ASSERT_TRUE(tallSprite);
  EXPECT_EQ(tallSprite->PixelSize(), Vec2(10, 300));
  EXPECT_EQ(tallSprite->DrawnPart(), (Rect{2, 40, 7, 50}));
  const auto& page = tallSprite->GetTexture();
  EXPECT_EQ(page->Height(), RuntimePages::kGrowth) << "50 rows, not 300";
  PixelBuffer part(7, 50, 4);
  for (int y = 0; y < 50; ++y) std::memcpy(part.Row(y), tall.At(2, 40 + y), 7 * 4);
  const std::vector<uint8_t> pixels = page->Pixels();
  EXPECT_EQ(WrongPixels(pixels.data(), page->Width(), tallSprite->TextureRect(), part), 0);

  const char* const bad[] = {R"(x="4" y="0" dw="7" dh="50")", R"(x="-1" y="0" dw="7" dh="50")",
                             R"(x="0" y="260" dw="7" dh="50")", R"(x="0" y="0" dw="0" dh="50")"};
  for (const char* entry : bad) {
    SCOPED_TRACE(entry);
    std::ofstream(listing) << R"(<SpritePages><Sprite path="Sprites/Object1/Tall" w="10" h="300" )" << entry
                           << "/></SpritePages>";
    Resources::Clear();
    auto refused = Resources::LoadSprite("Sprites/Object1/Tall");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->GetTexture()->Width(), 10) << "its own texture: the listing was not used";
  }
}

// A page lives while a sprite cut from it is held; a picture loaded again
// afterwards comes on a fresh page with its pixels.
TEST_F(SpritePagesTest, APageGoesWithItsLastSprite) {
  auto headSprite = Resources::LoadSprite("Sprites/Parts1920/Head/Head_1");
  std::weak_ptr<Texture> page = headSprite->GetTexture();
  headSprite.reset();
  EXPECT_TRUE(page.expired());
  auto again = Resources::LoadSprite("Sprites/Parts1920/Head/Head_1");
  ASSERT_TRUE(again);
  const auto pixels = again->GetTexture()->Pixels();
  EXPECT_EQ(WrongPixels(pixels.data(), again->GetTexture()->Width(), again->TextureRect(), head), 0);
}

}  // namespace
}  // namespace meow
