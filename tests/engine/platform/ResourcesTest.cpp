/*
 * Exercises Resources against a small asset tree that is built on disk for each test: one loose
 * sprite picture, a good atlas and three faulty atlas descriptions. The tests follow a picture
 * from its path to a sprite, to its place on a texture page and on to the renderer's copy. They
 * also check what is cached, refused, logged and let go. Resources and Paths keep state beyond a
 * single test, so the fixture clears the one and restores the other.
 */
#include "TempPath.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/LogCapture.h"
#include "engine/base/Paths.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/TextureCache.h"

namespace meow {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  std::filesystem::path root = test::TempPath("meow_resources_test");
  // The assets path found at the start, put back by TearDown so that later tests do not look in
  // the deleted tree.
  std::filesystem::path previous;

  void SetUp() override {
    previous = Paths::AssetsPath();
    // Removes what an interrupted run may have left, so that the tests see just the files written
    // below.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Resources/Sprites/Background");
    std::filesystem::create_directories(root / "Resources/SpriteAtlas");
    ASSERT_TRUE(PngCodec::WriteFile(root / "Resources/Sprites/Background/3.png", PixelBuffer(40, 20, 4)));
    std::filesystem::create_directories(root / "Resources/SpriteAtlas/UI0");
    PixelBuffer btn(20, 10, 4);
    // A marker in the top left pixel, by which a test can later recognise this picture inside the
    // shared page.
    btn.At(0, 0)[0] = 200;
    ASSERT_TRUE(PngCodec::WriteFile(root / "Resources/SpriteAtlas/UI0/btn.png", btn));
    ASSERT_TRUE(PngCodec::WriteFile(root / "Resources/SpriteAtlas/UI0/icon.png", PixelBuffer(24, 24, 4)));
    std::ofstream(root / "Resources/SpriteAtlas/UI0.atlas.xml")
        << R"(<SpriteAtlas folder="UI0">)"
        << R"(<Sprite name="btn" file="btn.png" w="20" h="10" pivotX="0" pivotY="1" border="2 3 4 5"/>)"
        << R"(<Sprite name="icon" file="icon.png" w="24" h="24"/></SpriteAtlas>)";
    // Each of the next three descriptions has one fault: a folder that climbs out, a file name
    // containing a path, and a width of 0. The climbing file name still leads to a picture that
    // exists, so it has to be refused for its form.
    std::ofstream(root / "Resources/SpriteAtlas/BadFolder.atlas.xml")
        << R"(<SpriteAtlas folder=".."><Sprite name="btn" file="btn.png" w="20" h="10"/></SpriteAtlas>)";
    std::ofstream(root / "Resources/SpriteAtlas/BadFile.atlas.xml")
        << R"(<SpriteAtlas folder="UI0"><Sprite name="up" file="../UI0/btn.png" w="20" h="10"/></SpriteAtlas>)";
    std::ofstream(root / "Resources/SpriteAtlas/BadSize.atlas.xml")
        << R"(<SpriteAtlas folder="UI0"><Sprite name="btn" file="btn.png" w="0" h="10"/></SpriteAtlas>)";
    Paths::SetAssetsPath(root);
    // Drops what earlier tests may have cached under the same names, so the loads really go to the
    // new tree.
    Resources::Clear();
  }
  void TearDown() override {
    Resources::Clear();
    Paths::SetAssetsPath(previous);
    std::filesystem::remove_all(root);
  }
};

// A loose picture has no description, so its sprite takes its name from the last part of the path,
// its size from the picture, a centred pivot and 100 pixels per unit. Comparing the two pointers
// shows that the second load made no new sprite.
TEST_F(ResourcesTest, LoadsASpriteByPathWithCentrePivotAndCachesIt) {
  auto sprite = Resources::LoadSprite("Sprites/Background/3");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Name(), "3");
  EXPECT_EQ(sprite->PixelSize(), Vec2(40, 20));
  EXPECT_EQ(sprite->Pivot(), Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100);
  EXPECT_EQ(Resources::LoadSprite("Sprites/Background/3"), sprite);
  EXPECT_FALSE(Resources::LoadSprite("Sprites/Background/4"));
}

TEST_F(ResourcesTest, LoadsAtlasSpritesOnFirstAskWithSizePivotAndBorder) {
  auto atlas = Resources::LoadAtlas("SpriteAtlas/UI0");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->SpriteCount(), 2);
  auto btn = atlas->GetSprite("btn");
  ASSERT_TRUE(btn);
  EXPECT_EQ(btn->Name(), "btn");
  EXPECT_EQ(btn->PixelSize(), Vec2(20, 10));
  EXPECT_EQ(btn->Pivot(), Vec2(0, 1));
  EXPECT_FLOAT_EQ(btn->Border().left, 2);
  // The border "2 3 4 5" puts left first and top last.
  EXPECT_FLOAT_EQ(btn->Border().top, 5);
  EXPECT_EQ(atlas->GetSprite("btn"), btn) << "made once, then kept";
  EXPECT_EQ(btn->GetTexture(), atlas->GetSprite("icon")->GetTexture()) << "one page";
  // The sprite sits somewhere on a page it shares with the icon, so its rectangle is needed to
  // find the marker. The index (y * width + x) * 4 is the red byte of the sprite's first pixel,
  // 200 as written in SetUp.
  const Rect r = btn->TextureRect();
  const auto& texture = btn->GetTexture();
  EXPECT_EQ(texture->Pixels()[(static_cast<size_t>(r.y) * texture->Width() + static_cast<size_t>(r.x)) * 4], 200);
  EXPECT_FALSE(atlas->GetSprite("missing"));
  // The atlas is already loaded, so the request is finished when it is returned and hands back the
  // same object.
  auto request = Resources::LoadAtlasAsync("SpriteAtlas/UI0");
  EXPECT_TRUE(request->isDone);
  EXPECT_EQ(request->asset, atlas);
}

TEST_F(ResourcesTest, RejectsUnsafePathsAndBadAtlases) {
  // The doubled slash and the "." part would still reach the existing picture on disk, so these
  // paths are refused for their spelling, not because nothing is there.
  for (const char* path : {"../meow_resources_test/Resources/Sprites/Background/3", "/etc/passwd",
                           "Sprites//Background/3", "Sprites/./Background/3", ""}) {
    EXPECT_FALSE(Resources::LoadSprite(path)) << path;
  }
  for (const char* bad : {"SpriteAtlas/BadFolder", "SpriteAtlas/BadFile", "SpriteAtlas/BadSize"}) {
    EXPECT_FALSE(Resources::LoadAtlas(bad)) << bad;
  }
}

// A sprite whose picture is gone is missing and says why; one whose picture
// is damaged keeps its place, draws nothing and says why when its page is made.
TEST_F(ResourcesTest, AnAtlasSpriteWithAMissingOrDamagedPictureDrawsNothingAndSaysWhy) {
  std::string png;
  {
    std::ifstream in(root / "Resources/SpriteAtlas/UI0/btn.png", std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(png.size(), 60u);
  // The closing IEND chunk takes only 12 of these 20 bytes, so the cut reaches into what stands
  // before it.
  png.resize(png.size() - 20);  // the image data cut short, the header whole
  std::ofstream(root / "Resources/SpriteAtlas/UI0/cut.png", std::ios::binary) << png;
  std::ofstream(root / "Resources/SpriteAtlas/Cut.atlas.xml")
      << R"(<SpriteAtlas folder="UI0"><Sprite name="cut" file="cut.png" w="20" h="10"/>)"
      << R"(<Sprite name="gone" file="gone.png" w="20" h="10"/></SpriteAtlas>)";
  // Set up before the atlas is loaded, so that messages logged during loading are caught as well.
  LogCapture log;
  auto atlas = Resources::LoadAtlas("SpriteAtlas/Cut");
  ASSERT_TRUE(atlas);
  EXPECT_FALSE(atlas->GetSprite("gone"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no picture"));
  auto cut = atlas->GetSprite("cut");
  ASSERT_TRUE(cut);
  // Asking for the pixels has the page made, so the "cannot be read" message is looked for
  // afterwards. The + 3 picks the alpha byte, where 0 means nothing is drawn.
  const auto& pixels = cut->GetTexture()->Pixels();
  const Rect r = cut->TextureRect();
  EXPECT_EQ(pixels[(static_cast<size_t>(r.y) * cut->GetTexture()->Width() + static_cast<size_t>(r.x)) * 4 + 3], 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
}

// A page's pixels, and a single picture's, go once a renderer holds its
// copy, and come back the same when read again (another renderer, a capture).
TEST_F(ResourcesTest, AnUploadedPictureLetsItsPixelsGoAndReadsThemAgainWhenAsked) {
  const std::shared_ptr<Texture> uploaded[] = {Resources::LoadAtlas("SpriteAtlas/UI0")->GetSprite("btn")->GetTexture(),
                                               Resources::LoadSprite("Sprites/Background/3")->GetTexture()};
  HeadlessSurface surface(8, 8);
  TextureCache cache(surface.Renderer());
  for (const auto& texture : uploaded) {
    SCOPED_TRACE(texture->Name());
    // A real copy, not a reference: the texture gives up its own buffer in the upload below, and
    // the copy is what the pixels read again are compared with.
    const std::vector<uint8_t> pixels = texture->Pixels();
    ASSERT_TRUE(cache.Get(texture));
    // This has to come before the next call of Pixels, which brings the pixels back.
    EXPECT_FALSE(texture->PixelsHeld());
    EXPECT_EQ(cache.Get(texture), cache.Get(texture)) << "no second upload";
    EXPECT_EQ(texture->Pixels(), pixels);
  }
  // This texture was made straight from bytes and has no picture file to read again, so dropping
  // its pixels would lose them for good.
  auto plain = std::make_shared<Texture>("plain", 1, 1, std::vector<uint8_t>{1, 2, 3, 4});
  ASSERT_TRUE(cache.Get(plain));
  EXPECT_TRUE(plain->PixelsHeld()) << "pixels nobody can make again stay";
}

TEST_F(ResourcesTest, UnloadUnusedKeepsWhatIsStillHeld) {
  auto held = Resources::LoadSprite("Sprites/Background/3");
  // The weak pointer leaves Resources as the atlas's only holder once this statement ends, whereas
  // the sprite above is still held by the test. Unloading must therefore free the first and keep
  // the second, and the equal pointer at the end shows that the sprite was not loaded anew.
  std::weak_ptr<SpriteAtlas> dropped = Resources::LoadAtlas("SpriteAtlas/UI0");
  Resources::UnloadUnused();
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(Resources::LoadSprite("Sprites/Background/3"), held);
}

}  // namespace
}  // namespace meow
