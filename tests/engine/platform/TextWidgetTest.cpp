/*
 * Checks the text component on a real object in a loaded scene: fields are set directly, and the
 * next query must answer for their new values without any refresh call. The queries cover line
 * positions, wrapping, automatic size, choice of font and glyph quads.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/base/Localization.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FontLocator.h"
#include "engine/ui/RectTransform.h"

namespace meow {
namespace {

class TextWidgetTest : public ::testing::Test {
 protected:
  Engine engine;
  Text* text = nullptr;
  RectTransform* rect = nullptr;

  void SetUp() override {
    // The scene must be registered before it can be loaded by name; its builder adds nothing, so
    // the label made below is the test's own.
    SceneManager::RegisterScene("Texts", [](Scene&) { return true; });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Texts"));
    GameObject* o = GameObject::Create("Label");
    rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = {400, 200};
    text = o->AddComponent<Text>();
    text->fontSize = 40;
    text->font = "English";
  }
};

TEST_F(TextWidgetTest, LineInfoIsRelativeToThePivot) {
  text->text = "Hi";
  text->alignment = TextAlignment::MiddleCenter;
  ASSERT_EQ(text->LineCount(), 1);
  const float width = text->PreferredWidth();
  EXPECT_NEAR(text->LineEndAdvance(0), width / 2, 0.01f);  // centred about a centre pivot
  EXPECT_NEAR(text->LineStart(0), -width / 2, 0.01f);
  text->alignment = TextAlignment::UpperLeft;
  // With the pivot at the top left corner, x is counted from the rectangle's left edge, so a
  // left-aligned line ends at its own width.
  rect->pivot = {0, 1};
  EXPECT_NEAR(text->LineEndAdvance(0), width, 0.01f);
  EXPECT_FLOAT_EQ(text->LineEndAdvance(5), 0);  // no such line
}

TEST_F(TextWidgetTest, RelaysOutWhenTextOrRectChanges) {
  text->text = "one two three four five six";
  const int wide = text->LineCount();
  rect->sizeDelta = {120, 600};
  EXPECT_GT(text->LineCount(), wide);
  text->text = "one";
  EXPECT_EQ(text->LineCount(), 1);
  text->autoSize = true;
  text->minSize = 8;
  text->maxSize = 60;
  text->text = "a rather long sentence that has to shrink to fit";
  rect->sizeDelta = {200, 60};
  EXPECT_LT(text->CurrentFontSize(), 60);
  EXPECT_TRUE(text->Layout().fits);
}

TEST_F(TextWidgetTest, AutoFontFollowsTheLanguageAndFallsBackForTypedScripts) {
  text->font = "auto";
  Localization::SetLanguage("Japanese");
  EXPECT_EQ(text->Face(), FontLocator::ForLanguage("Japanese"));
  Localization::SetLanguage("English");
  EXPECT_EQ(text->Face(), FontLocator::ForLanguage("English"));
  text->text = "Name: 나비";  // Hangul typed into an English label
  // Face follows the language alone, while Style also looks at the text, so the face must change
  // here and return once the Hangul is gone.
  EXPECT_NE(text->Style().face, *FontLocator::ForLanguage("English"));
  text->text = "Name";
  EXPECT_EQ(text->Style().face, *FontLocator::ForLanguage("English"));
}

TEST_F(TextWidgetTest, GlyphsAreKeptUntilTheTextOrTheScaleChanges) {
  text->text = "Meow";
  // Held as a copy, so later calls to Glyphs cannot alter what they are compared with.
  const std::vector<GlyphQuad> first = text->Glyphs(1.0f);
  ASSERT_EQ(first.size(), 4u);
  const auto same = [](const std::vector<GlyphQuad>& a, const std::vector<GlyphQuad>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      // Pages are held weakly, and two expired ones both lock to null and would count as equal.
      if (a[i].page.lock() != b[i].page.lock() || !(a[i].uv == b[i].uv) || !(a[i].local == b[i].local)) return false;
    }
    return true;
  };
  EXPECT_TRUE(same(text->Glyphs(1.0f), first));
  // Half the pixels: smaller glyphs at about the same place in the rectangle.
  const std::vector<GlyphQuad> half = text->Glyphs(0.5f);
  ASSERT_EQ(half.size(), 4u);
  // Half the scale should give about half the width; 0.75 leaves room for rounding to whole
  // pixels.
  EXPECT_LT(half[0].uv.width, first[0].uv.width * 0.75f);
  EXPECT_NEAR(half[0].local.x, first[0].local.x, 3);
  text->text = "Meo";
  EXPECT_EQ(text->Glyphs(0.5f).size(), 3u);
  text->text = "";
  EXPECT_TRUE(text->Glyphs(1.0f).empty());
}

}  // namespace
}  // namespace meow
