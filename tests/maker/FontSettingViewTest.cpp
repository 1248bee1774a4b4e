/*
 * Checks that the font colour panel keeps the preference "FontColor" and the greyed swatch in
 * agreement. The fixture builds a bare panel with twelve swatches; a test stores an index,
 * activates the panel, clicks, and reads the choice back from the swatch colours and the
 * preferences.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/layout/EngineSystems.h"
#include "engine/ui/Image.h"
#include "maker/FontSettingView.h"
#include "support/TempDir.h"

namespace meow {
namespace {

class FontSettingViewTest : public ::testing::Test {
 protected:
  FontSettingViewTest() {
    EngineSystems::Install(engine);
    Paths::SetPersistentDataPath(folder.Path());
    Preferences::DeleteAll();
    panel = GameObject::Create("FontSettingPanel");
    // The panel is off before the view is added, so a test can set the stored index first and then
    // open the panel itself.
    panel->SetActive(false);
    view = panel->AddComponent<FontSettingView>();
    view->goFontSettingPanel = panel;
    for (int i = 0; i < 12; ++i) {
      swatches.push_back(GameObject::Create("Swatch", panel->GetTransform())->AddComponent<Image>());
      view->checkColorImg.push_back(swatches.back());
    }
  }
  ~FontSettingViewTest() override { Preferences::DeleteAll(); }

  // The swatches drawn grey.
  std::vector<int> Grey() {
    std::vector<int> grey;
    for (int i = 0; i < 12; ++i) {
      // A swatch counts as grey when its red is below 0.75; a list is returned so that two grey
      // swatches at once would show up.
      if (swatches[static_cast<size_t>(i)]->color.r < 0.75f) grey.push_back(i);
    }
    return grey;
  }

  Engine engine;
  test::TempDir folder;
  GameObject* panel = nullptr;
  FontSettingView* view = nullptr;
  std::vector<Image*> swatches;
};

TEST_F(FontSettingViewTest, AChoiceIsStoredAtOnceAndGreysOnlyItsSwatch) {
  Preferences::SetInt("FontColor", 7);
  panel->SetActive(true);
  EXPECT_EQ(Grey(), std::vector<int>{7});
  view->OnColorButtonClick(3);
  EXPECT_EQ(Grey(), std::vector<int>{3});
  EXPECT_EQ(view->prevColBtn, 3);
  Preferences::Load();  // what the file holds
  EXPECT_EQ(Preferences::GetInt("FontColor"), 3);
  view->OnColorButtonClick(3);
  EXPECT_EQ(Grey(), std::vector<int>{3});
  // Closed and reopened: the last choice is the grey one.
  view->DisMiss();
  EXPECT_FALSE(panel->ActiveSelf());
  panel->SetActive(true);
  EXPECT_EQ(Grey(), std::vector<int>{3});
}

// Valid indices are 0 to 11. A stored 40 shows swatch 0 but is not rewritten, and clicks on 12 and
// -1, one step outside either end, change neither the preference nor the grey swatch.
TEST_F(FontSettingViewTest, AStoredIndexOutsideTheTableShowsTheDefault) {
  Preferences::SetInt("FontColor", 40);
  panel->SetActive(true);
  EXPECT_EQ(Grey(), std::vector<int>{0});
  view->OnColorButtonClick(12);
  view->OnColorButtonClick(-1);
  EXPECT_EQ(Preferences::GetInt("FontColor"), 40);
  EXPECT_EQ(Grey(), std::vector<int>{0});
}

}  // namespace
}  // namespace meow
