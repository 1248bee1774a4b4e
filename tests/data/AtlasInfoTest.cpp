/*
 * Tests how an atlas name and a sprite name become a resource path or a loaded sprite. The fixture
 * writes a tiny resource tree with two interface atlases and one background, which AtlasLoader and
 * the lookups then read. Interface sprites can be found only after the loader has published its
 * atlases, while backgrounds load by path without it. The published atlases and the last sprite
 * looked up are static state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DataTestEnv.h"
#include "data/AtlasInfo.h"
#include "data/AtlasLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/Resources.h"

namespace meow {
namespace {

using test::DataTestEnv;
namespace fs = std::filesystem;

class AtlasInfoTest : public ::testing::Test {
 protected:
  // Clearing comes first so that neither cached resources nor atlases from an earlier test can
  // answer a lookup. The folders must exist before the pictures and XML files are written into
  // them.
  void SetUp() override {
    Resources::Clear();
    AtlasInfo::atlases = {};
    const fs::path resources = env.Assets() / "Resources";
    fs::create_directories(resources / "SpriteAtlas");
    fs::create_directories(resources / "Sprites/Background");
    fs::create_directories(resources / "SpriteAtlas/Pictures0");
    fs::create_directories(resources / "SpriteAtlas/Pictures1");
    ASSERT_TRUE(PngCodec::WriteFile(resources / "SpriteAtlas/Pictures0/btn_a.png", PixelBuffer(4, 4)));
    ASSERT_TRUE(PngCodec::WriteFile(resources / "SpriteAtlas/Pictures1/coin.png", PixelBuffer(4, 4)));
    // Width and height differ here, so a lookup that swapped them would report a width of 2
    // instead of 4.
    ASSERT_TRUE(PngCodec::WriteFile(resources / "Sprites/Background/3.png", PixelBuffer(4, 2)));
    test::WriteText(resources / "SpriteAtlas/AllUIAtlas0.atlas.xml",
                       "<SpriteAtlas folder=\"Pictures0\"><Sprite name=\"btn_a\" file=\"btn_a.png\" w=\"4\" h=\"4\" "
                       "pivotX=\"0.5\" pivotY=\"0.5\"/></SpriteAtlas>");
    test::WriteText(resources / "SpriteAtlas/AllUIAtlas1.atlas.xml",
                       "<SpriteAtlas folder=\"Pictures1\"><Sprite name=\"coin\" file=\"coin.png\" w=\"4\" h=\"4\" "
                       "pivotX=\"0.5\" pivotY=\"0.5\"/></SpriteAtlas>");
  }
  // The statics outlive the fixture, so the sprites they hold are let go here, while env and its
  // files still exist.
  void TearDown() override {
    AtlasInfo::atlases = {};
    AtlasInfo::tmpSprite.reset();
    Resources::Clear();
  }
  DataTestEnv env;
};

TEST_F(AtlasInfoTest, SpritePaths) {
  struct Case {
    std::string_view atlas;
    const char* sprite;
    std::optional<std::string> path;
  };
  // Several part names contain another folder's name, so neither a plain substring search nor a
  // prefix test is enough. "ArmBackShirtsArm_3" contains "ShirtsArm" but belongs in ArmBack, while
  // "LeftArm_1" belongs in Arm without starting with it. An unknown atlas gives no path at all.
  const Case cases[] = {
      {AtlasInfo::AllPartsAtlas, "CatHead_100", "Sprites/Parts1920/CatHead/CatHead_100"},
      {AtlasInfo::AllPartsAtlas, "FaceAcFront_7", "Sprites/Parts1920/FaceAcFront/FaceAcFront_7"},
      {AtlasInfo::AllPartsAtlas, "ShirtsArmLeft_3", "Sprites/Parts1920/ShirtsArm/ShirtsArmLeft_3"},
      {AtlasInfo::AllPartsAtlas, "ArmBackShirtsArm_3", "Sprites/Parts1920/ArmBack/ArmBackShirtsArm_3"},
      {AtlasInfo::AllPartsAtlas, "ArmTrans_1", "Sprites/Parts1920/ArmTrans/ArmTrans_1"},
      {AtlasInfo::AllPartsAtlas, "LeftArm_1", "Sprites/Parts1920/Arm/LeftArm_1"},
      {AtlasInfo::AllPartsAtlas, "HandBack_2", "Sprites/Parts1920/HandBack/HandBack_2"},
      {AtlasInfo::AllPartsAtlas, "HandTransArm_2", "Sprites/Parts1920/HandTrans/HandTransArm_2"},
      {AtlasInfo::AllPartsAtlas, "BigHand_2", "Sprites/Parts1920/Hand/BigHand_2"},
      {AtlasInfo::AllBGAtlas, "3", "Sprites/Background/3"},
      {AtlasInfo::AllObject1Atlas, "Obj1_2", "Sprites/Object1/Obj1_2"},
      {AtlasInfo::AllBubbleAtlas, "Bubble_0", "Sprites/TextBox/Bubble_0"},
      {AtlasInfo::AllTextAtlas, "Text_1", "Sprites/Text/Text_1"},
      {"Nope", "x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AtlasInfo::SpritePath(c.atlas, c.sprite), c.path) << c.sprite;
}

TEST_F(AtlasInfoTest, LoaderPublishesBothAtlasesAndLookupsSearchThemInOrder) {
  Engine engine;
  auto* loader = GameObject::Create("loader")->AddComponent<AtlasLoader>();
  bool called = false;
  EXPECT_FALSE(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, "btn_a"));  // not loaded yet
  loader->LoadAtlas([&] { called = true; });
  // The callback is expected within this single step; the atlases are inspected only after it has
  // run.
  engine.Step(1.0 / 60);
  ASSERT_TRUE(called);
  ASSERT_TRUE(AtlasInfo::atlases[0]);
  ASSERT_TRUE(AtlasInfo::atlases[1]);
  EXPECT_EQ(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, "btn_a")->Name(), "btn_a");
  // "coin" is only in the second atlas, so finding it shows that the search goes on after the
  // first one misses.
  auto coin = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, "coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(AtlasInfo::tmpSprite, coin);
  EXPECT_FALSE(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, "missing"));
  // A failed lookup also clears the remembered sprite, so it doesn't keep pointing at "coin".
  EXPECT_FALSE(AtlasInfo::tmpSprite);

  GameObject::Destroy(loader->GetGameObject());
  // Gives the engine a frame after Destroy before the atlases are checked again.
  engine.Step(1.0 / 60);
  EXPECT_TRUE(AtlasInfo::atlases[1]);  // stays published after the loader is gone
}

// No loader is created here: background sprites come from their own picture files. A missing
// picture, an unknown atlas name and a name with parent-folder steps each give a null sprite.
TEST_F(AtlasInfoTest, SpritesByPath) {
  auto background = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllBGAtlas, "3");
  ASSERT_TRUE(background);
  EXPECT_EQ(background->PixelSize().x, 4);
  EXPECT_FALSE(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllBGAtlas, "4"));
  EXPECT_FALSE(AtlasInfo::GetAtlasNotNumbering("Elsewhere", "3"));
  EXPECT_FALSE(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllBGAtlas, "../../Resources/Sprites/Background/3"));
}

}  // namespace
}  // namespace meow
