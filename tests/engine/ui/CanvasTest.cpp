/*
 * Checks how canvases turn screen sizes into widget rects, and how those rects decide what is hit,
 * clipped and drawn. Each test builds a small tree through UiTestWorld and calls Step, whose
 * layout hook updates the canvases, before it reads rects. World rects are in screen pixels and
 * canvas rects in reference units, both with the origin at the lower left and y upwards. Several
 * tests then change a scale, an active flag or a group and query again without another step.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace meow {
namespace {

struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
};

TEST(CanvasTest, ScalesFromTheReferenceResolution) {
  // Match 0 takes the width ratio, match 1 the height ratio, and 0.5 their geometric mean: 2160 x
  // 1920 gives ratios 2 and 1, so sqrt(2 * 1) = 1.4142.
  const ScaleCase cases[] = {
      {{1080, 1920}, 0, 1}, {{540, 960}, 0.5f, 0.5f}, {{720, 1920}, 0, 720.0f / 1080},
      {{720, 1920}, 1, 1},  {{1080, 2400}, 1, 1.25f}, {{2160, 1920}, 0.5f, 1.41421356f},
  };
  for (const ScaleCase& c : cases) {
    // A new world for each case, so no canvas from the case before is around.
    test::UiTestWorld world;
    Input::SetScreenSize(c.screen);
    GameObject* go = world.MakeCanvas();
    auto* canvas = go->GetComponent<Canvas>();
    canvas->matchWidthOrHeight = c.match;
    world.Step();
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    Vec2 size = canvas->CanvasSize();
    // Scaling the canvas size back must fill the screen: 720 x 1920 at match 0 has scale 2/3 and
    // so a canvas of 1080 x 2880.
    EXPECT_NEAR(size.x * c.scale, c.screen.x, 1e-2f);
    EXPECT_NEAR(size.y * c.scale, c.screen.y, 1e-2f);
  }
}

TEST(CanvasTest, AnchoredWidgetFollowsTheScreenEdge) {
  test::UiTestWorld world;
  Input::SetScreenSize({1080, 1920});
  GameObject* canvas = world.MakeCanvas();
  // The save button of a screen: 160 x 160, 40 in from the top-right corner.
  GameObject* button = test::UiTestWorld::MakeImage(canvas, "Save", {1, 1}, {-40, -40}, {160, 160});
  world.Step();
  auto* rt = dynamic_cast<RectTransform*>(button->GetTransform());
  // The pivot is the top-right corner too, so x = 1080 - 40 - 160 = 880 and y = 1920 - 40 - 160 =
  // 1720. At scale 1 both kinds of rect agree.
  EXPECT_EQ(rt->WorldRect(), (Rect{880, 1720, 160, 160}));
  EXPECT_EQ(rt->CanvasRect(), (Rect{880, 1720, 160, 160}));

  // A taller phone, matched on width: canvas units stay 1080 wide.
  Input::SetScreenSize({540, 1200});
  world.Step();
  EXPECT_EQ(rt->AnchoredPosition(), (Vec2{-40, -40}));
  Rect canvasRect = rt->CanvasRect();
  EXPECT_NEAR(canvasRect.x, 880, 1e-3f);
  // The scale is 540 / 1080 = 0.5, so the canvas is 1200 / 0.5 = 2400 units high and the button
  // starts 200 below its top.
  EXPECT_NEAR(canvasRect.y, 2400 - 200, 1e-3f);
  Rect screen = rt->WorldRect();
  // The canvas rect times 0.5: 880 becomes 440, 2200 becomes 1100 and 160 becomes 80.
  EXPECT_NEAR(screen.x, 440, 1e-3f);
  EXPECT_NEAR(screen.y, 1100, 1e-3f);
  EXPECT_NEAR(screen.width, 80, 1e-3f);
}

TEST(CanvasTest, StretchedRectAndScaledParent) {
  test::UiTestWorld world;
  Input::SetScreenSize({1080, 1920});
  GameObject* canvas = world.MakeCanvas();
  GameObject* panel = test::UiTestWorld::MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* child = GameObject::Create("Fill", panel->GetTransform())->AddComponent<RectTransform>();
  child->anchorMin = {0, 0};
  child->anchorMax = {1, 1};
  // With the anchors apart, sizeDelta is added to the span between them: 400 - 20 = 380.
  child->sizeDelta = {-20, -20};  // 10 in on every side
  world.Step();
  EXPECT_EQ(child->Size(), (Vec2{380, 380}));
  EXPECT_EQ(child->WorldRect(), (Rect{350, 770, 380, 380}));
  // A popup scale on the panel scales the child about the panel's pivot.
  panel->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
  // Half of 380 is 190, centred on (540, 960): x = 540 - 95, y = 960 - 95. No step comes before
  // this, so the rect must follow the new scale at once.
  EXPECT_EQ(child->WorldRect(), (Rect{445, 865, 190, 190}));
  EXPECT_TRUE(child->ContainsWorldPoint({540, 960}));
  // x = 400 lay inside the unscaled rect, 350 to 730, but is outside the shrunk one, 445 to 635.
  EXPECT_FALSE(child->ContainsWorldPoint({400, 960}));
}

TEST(CanvasTest, RaycastAllCountsWidgetsFrontToBack) {
  test::UiTestWorld world;
  GameObject* back = world.MakeCanvas(0, "Back");
  GameObject* front = world.MakeCanvas(5, "Front");
  test::UiTestWorld::MakeImage(back, "Under", {0.5f, 0.5f}, {0, 0}, {300, 300});
  // Made after Under in the same canvas, so it lies in front of it. Top comes before both through
  // its canvas's sorting order.
  GameObject* over = test::UiTestWorld::MakeImage(back, "Over", {0.5f, 0.5f}, {0, 0}, {100, 100});
  test::UiTestWorld::MakeImage(front, "Top", {0.5f, 0.5f}, {0, 0}, {50, 50});
  world.Step();

  auto hits = EventSystem::RaycastAll({540, 960});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->Name(), "Top");
  EXPECT_EQ(hits[1].gameObject->Name(), "Over");
  EXPECT_EQ(hits[2].gameObject->Name(), "Under");
  // At x = 640 Under, which reaches 690, is the one left; Over ends at 590 and Top at 565.
  EXPECT_EQ(EventSystem::RaycastAll({540 + 100, 960}).size(), 1u);
  EXPECT_TRUE(EventSystem::RaycastAll({10, 10}).empty());

  over->SetActive(false);
  EXPECT_EQ(EventSystem::RaycastAll({540, 960}).size(), 2u);
  // The group sits on the front canvas and takes Top out of the hits below it; with Over inactive,
  // Under remains.
  front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(EventSystem::RaycastAll({540, 960}).size(), 1u);
}

TEST(CanvasTest, MaskClipsDrawingAndRaycasts) {
  test::UiTestWorld world;
  GameObject* canvas = world.MakeCanvas();
  GameObject* viewport = test::UiTestWorld::MakeImage(canvas, "Viewport", {0.5f, 0.5f}, {0, 0}, {200, 200});
  viewport->AddComponent<Mask>();
  // Centred at x = 690, the item spans 590 to 790 and sticks out of the viewport, which ends at
  // 640.
  GameObject* item = test::UiTestWorld::MakeImage(viewport, "Item", {0.5f, 0.5f}, {150, 0}, {200, 100});
  world.Step();
  auto* image = item->GetComponent<Image>();
  ASSERT_TRUE(image->ClipRect().has_value());
  // The clip is the whole viewport rect, not its overlap with the item.
  EXPECT_EQ(*image->ClipRect(), (Rect{440, 860, 200, 200}));
  // A mask clips what is below it, not the image on its own object.
  EXPECT_FALSE(viewport->GetComponent<Image>()->ClipRect().has_value());
  EXPECT_TRUE(image->Raycast({600, 960}));   // inside both
  EXPECT_FALSE(image->Raycast({700, 960}));  // inside the item, outside the mask
}

TEST(CanvasTest, CanvasGroupAlphaAndInteraction) {
  test::UiTestWorld world;
  GameObject* canvas = world.MakeCanvas();
  GameObject* panel = test::UiTestWorld::MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  GameObject* go = test::UiTestWorld::MakeImage(panel, "Button", {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto* image = go->GetComponent<Image>();
  image->color = {1, 0, 0, 0.8f};
  // The group's alpha multiplies the image's own: 0.5 * 0.8. The colour itself stays unchanged.
  EXPECT_FLOAT_EQ(image->DrawColor().a, 0.4f);
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  group->interactable = false;
  world.Step();
  world.Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  world.Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace meow
