// A busy stage on the packaged art: three dressed cats, a background,
// objects, animals, text stickers and a bubble with Korean and Japanese text.
// It is captured to <build>/stage-captures, and the stage rebuilt from the
// file on reopening draws the same picture.
#include <gtest/gtest.h>

#include "StageWorld.h"
#include "engine/base/Preferences.h"
#include "engine/core/ScreenKeyboard.h"
#include "stage/TMPObject.h"

namespace meow::test {
namespace {

struct Placement {
  Vec2 position;
  float scale;
};

void Put(Friend& placed, Placement where) {
  Transform* root = placed.RootTransform();
  root->SetLocalPosition({where.position.x, where.position.y, root->LocalPosition().z});
  root->SetLocalScale({where.scale, where.scale, 1});
  placed.positionX = where.position.x;
  placed.positionY = where.position.y;
  placed.scale = where.scale;
  ASSERT_TRUE(placed.SetPositionXml());
  ASSERT_TRUE(placed.SetTrValueXml("scale", std::to_string(where.scale)));
}

TEST(BusyStageTest, ABusyStageIsDrawnAndReopeningDrawsItAgainTheSame) {
  StageWorld world;
  if (!world.Ready()) GTEST_SKIP() << "the packaged assets are not built";
  world.MakeCharacter({"013002", "014002", "017002", "016001", "011002"});
  world.MakeCharacter({"013004", "014004", "017004", "031001"});
  world.MakeCharacter({"013003", "014003", "017003", "016002"});
  world.OpenStage();
  InMainManager& stage = world.Manager();
  stage.SetBG(3);
  Put(*stage.CreateObj1(2, 2, "Obj1_2"), {{-3.4f, -1.5f}, 0.9f});
  Put(*stage.CreateObj2(3, 1, "Obj2_1"), {{3.3f, -1.8f}, 0.8f});
  Put(*stage.CreateChar(0, 0), {{-2.6f, 1.2f}, 0.6f});
  Put(*stage.CreateChar(0, 1), {{0.2f, 0.4f}, 0.7f});
  Put(*stage.CreateChar(0, 2), {{3.0f, 1.4f}, 0.6f});
  Put(*stage.CreateAnimal(4, 1, "Animal_1"), {{-1.0f, -2.2f}, 0.8f});
  Put(*stage.CreateAnimal(4, 2, "Animal_2"), {{1.6f, -2.4f}, 0.7f});
  Put(*stage.CreateObjectText(6, 1, "Text_1"), {{-3.0f, 6.0f}, 1.0f});
  Put(*stage.CreateObjectText(6, 5, "Text_5"), {{2.6f, 6.4f}, 0.9f});
  Put(*stage.CreateObjectText(6, 9, "Text_9"), {{0.0f, -4.6f}, 0.8f});
  Friend* bubble = stage.CreateBubble(5, 1, "Bubble_1");
  ASSERT_NE(bubble, nullptr);
  Put(*bubble, {{1.8f, 4.2f}, 0.9f});
  TMPObject& text = *bubble->GetGameObject()->GetComponentInChildren<TMPObject>(true);
  text.OpenKeyBoard();
  ScreenKeyboard::Current()->Type("안녕! こんにちは");
  world.Frames(1);
  ScreenKeyboard::Current()->Close(ScreenKeyboard::Status::Done);
  stage.Deselect();
  world.Frames(3);
  EXPECT_EQ(text.tmp_text->text, "안녕! こんにちは");
  const PixelBuffer busy = world.Capture("stage_busy.png");

  // Something else than the background is drawn where the middle cat's face is.
  const Vec3 face = stage.mainCamera->WorldToScreenPoint({0.2f, 1.2f, 0});
  const uint8_t* catPixel = busy.At(static_cast<int>(face.x), 1920 - static_cast<int>(face.y));
  stage.SetBG(-1);
  world.Frames(1);
  const PixelBuffer bare = world.Capture("stage_busy_no_background.png");
  const uint8_t* barePixel = bare.At(static_cast<int>(face.x), 1920 - static_cast<int>(face.y));
  EXPECT_EQ(std::vector<uint8_t>(catPixel, catPixel + 3), std::vector<uint8_t>(barePixel, barePixel + 3))
      << "the cat covers the background there";
  EXPECT_NE(busy.pixels, bare.pixels) << "the background is drawn";
  stage.SetBG(3);

  Preferences::SetInt("isWriteReview", 1);  // no review question over the stage
  world.OpenStage();
  world.Manager().Deselect();
  world.Frames(3);
  const PixelBuffer rebuilt = world.Capture("stage_busy_rebuilt.png");
  // The stage between the side buttons and above the tool bar (the wheel's clock runs on).
  int differing = 0;
  for (int y = 200; y < 1200; ++y) {
    for (int x = 200; x < 880; ++x) {
      const uint8_t* a = busy.At(x, y);
      const uint8_t* b = rebuilt.At(x, y);
      if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ++differing;
    }
  }
  EXPECT_EQ(differing, 0) << "the rebuilt stage draws the same picture";
}

}  // namespace
}  // namespace meow::test
