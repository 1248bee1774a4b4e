/*
 * Loads the demo scene from the source tree and plays it through real pointer input. The fixture
 * swaps the global assets path, layout cache and sprite resolver, installs the engine systems and
 * fixes the screen size, then puts the globals back afterwards. A tap goes through the input queue
 * and engine frames to a DemoTapCounter, whose total the scene's labels show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/DemoTapCounter.h"
#include "engine/layout/EngineSystems.h"
#include "engine/layout/LayoutAssets.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Text.h"

namespace meow {
namespace {

// The packaged demo scene and template from the source tree, with stand-in
// sprites (the picture files are build outputs).
class DemoSceneTest : public ::testing::Test {
 protected:
  DemoSceneTest() {
    // Has to be read before the next line replaces it; the destructor restores it.
    previousAssets = Paths::AssetsPath();
    Paths::SetAssetsPath(std::filesystem::path(MEOW_SOURCE_DIR) / "assets");
    // Layouts cached under another assets path must not be used here, nor these ones afterwards.
    LayoutLoader::ClearCache();
    LayoutAssets::SetSpriteResolver([](std::string_view) {
      auto texture = std::make_shared<Texture>("t", 1, 1, std::vector<uint8_t>(4, 255));
      // The texture is one pixel, but the sprite's rect is 280 by 280, so the animals have an area
      // that can be tapped.
      return std::make_shared<Sprite>("s", texture, Rect{0, 0, 280, 280});
    });
    EngineSystems::Install(engine);
    // The tap positions in the tests are in pixels of this screen.
    Input::SetScreenSize({1080, 1920});
  }
  ~DemoSceneTest() override {
    LayoutAssets::SetSpriteResolver({});
    LayoutLoader::ClearCache();
    Paths::SetAssetsPath(previousAssets);
  }
  void Tap(Vec2 p) {
    Input::QueuePointer(Input::PointerAction::Down, p);
    Input::QueuePointer(Input::PointerAction::Up, p);
    engine.Step(1.0 / 60);
    // Press and release are taken in separate frames, so a tap is complete only after the second
    // step.
    engine.Step(1.0 / 60);
  }
  // The path must lead to an object that has the component, as the results are dereferenced
  // directly; Label has the same condition.
  int Count(const char* path) { return SceneManager::FindByPath(path)->GetComponent<DemoTapCounter>()->Count(); }
  std::string Label(const char* path) { return SceneManager::FindByPath(path)->GetComponent<Text>()->text; }

  std::filesystem::path previousAssets;
  Engine engine;
};

TEST_F(DemoSceneTest, ButtonAndSpritesCountTheirTaps) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Demo"));
  engine.Step(1.0 / 60);
  EXPECT_EQ(Label("Canvas/Count"), "Taps: 0");

  Tap({540, 320});  // the button
  Tap({540, 320});
  EXPECT_EQ(Count("Counter"), 2);
  EXPECT_EQ(Label("Canvas/Count"), "Taps: 2");

  // Only the front sprite receives a tap on the overlap, so the cat's count stays 0 until it is
  // tapped where the dog does not cover it.
  Tap({540, 1160});  // where the animals overlap: the dog is in front
  EXPECT_EQ(Count("Stage/Dog"), 1);
  EXPECT_EQ(Count("Stage/Cat"), 0);
  Tap({400, 1160});  // the cat alone
  EXPECT_EQ(Count("Stage/Cat"), 1);
  EXPECT_EQ(Label("Canvas/CatTaps"), "Taps: 1");
  // Tapping the animals has left the button's counter alone.
  EXPECT_EQ(Count("Counter"), 2);
}

TEST_F(DemoSceneTest, BadgeTemplateBuildsUnderTheCanvas) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Demo"));
  GameObject* canvas = SceneManager::FindByPath("Canvas");
  GameObject* badge = Prefab::Instantiate("DemoBadge", canvas->GetTransform());
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->Parent(), canvas);
  // The caption is looked up from the badge, which shows that the template's children were built
  // along with its root.
  EXPECT_EQ(badge->GetTransform()->Find("Caption")->GetGameObject()->GetComponent<Text>()->text, "Badge");
}

}  // namespace
}  // namespace meow
