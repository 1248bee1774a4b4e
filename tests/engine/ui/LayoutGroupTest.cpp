/*
 * Checks where layout groups put their children and what size a fitter gives the parent. The
 * fixture makes a panel with known edges: x from 100 to 600 and y from 200 to 600. A test adds a
 * group and children and then steps the world, since the placing happens in that step, and
 * compares the children's rects in canvas units. Rows run down from the top edge while y grows
 * upwards, so expected y values are subtracted from 600.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace meow {
namespace {

// Canvas-unit rects of the children of `parent`.
std::vector<Rect> ChildRects(GameObject* parent) {
  std::vector<Rect> out;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    // Inactive children are listed as well. Each child needs a RectTransform, since the cast
    // result is used directly.
    out.push_back(dynamic_cast<RectTransform*>(parent->Child(i)->GetTransform())->CanvasRect());
  }
  return out;
}

class LayoutGroupTest : public ::testing::Test {
 protected:
  LayoutGroupTest() {
    Input::SetScreenSize({1080, 1920});
    canvas = world.MakeCanvas();
    // A 500 x 400 panel with its lower-left corner at (100, 200).
    panel = test::UiTestWorld::MakeRect(canvas, "Panel", {0, 0}, {100, 200}, {500, 400});
  }
  // Children start centred on the panel, on top of each other, so the expected places can come
  // from the group alone. They share one name and are told apart by index.
  void AddChildren(std::vector<Vec2> sizes) {
    for (Vec2 s : sizes) test::UiTestWorld::MakeRect(panel, "Child", {0.5f, 0.5f}, {0, 0}, s);
  }

  test::UiTestWorld world;
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
  auto* group = panel->AddComponent<VerticalLayoutGroup>();
  // The first value is the left inset and the third the top one. Going down from 570: 570 - 50 =
  // 520, 520 - 5 - 60 = 455, 455 - 5 - 70 = 380.
  group->padding = {10, 20, 30, 40};
  group->spacing = 5;
  AddChildren({{100, 50}, {200, 60}, {50, 70}});
  world.Step();
  // Top of the panel is y = 600; first child starts 30 below it.
  EXPECT_EQ(ChildRects(panel), (std::vector<Rect>{{110, 520, 100, 50}, {110, 455, 200, 60}, {110, 380, 50, 70}}));
}

TEST_F(LayoutGroupTest, HorizontalGroupCentredAndStretchedAcross) {
  auto* group = panel->AddComponent<HorizontalLayoutGroup>();
  group->childAlignment = ChildAlignment::MiddleCenter;
  group->spacing = 10;
  // Across the row each child gets the panel's full height of 400; along it the widths of 100 and
  // 200 stay.
  group->childControlCrossSize = true;
  AddChildren({{100, 50}, {200, 60}});
  world.Step();
  // Row of 310 centred in 500: starts at 100 + 95.
  EXPECT_EQ(ChildRects(panel), (std::vector<Rect>{{195, 200, 100, 400}, {305, 200, 200, 400}}));
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoPlace) {
  auto* group = panel->AddComponent<VerticalLayoutGroup>();
  AddChildren({{100, 50}, {100, 50}, {100, 50}});
  panel->Child(1)->SetActive(false);
  world.Step();
  auto* third = dynamic_cast<RectTransform*>(panel->Child(2)->GetTransform());
  // Directly below the first child: 600 - 50 - 50 = 500. The hidden one also adds nothing to the
  // preferred height, 50 + 50.
  EXPECT_EQ(third->CanvasRect(), (Rect{100, 500, 100, 50}));
  EXPECT_EQ(group->PreferredSize(), (Vec2{100, 100}));
}

struct GridCase {
  GridLayoutGroup::Constraint constraint;
  int count;
  int children;
  // For a fixed row count the columns follow from the children: 7 in 2 rows need 4 columns, the
  // last row being one short.
  int expectColumns;
};

TEST_F(LayoutGroupTest, GridPlacesCellsRowByRow) {
  const GridCase cases[] = {
      {GridLayoutGroup::Constraint::FixedColumnCount, 3, 7, 3},
      {GridLayoutGroup::Constraint::FixedRowCount, 2, 7, 4},
      {GridLayoutGroup::Constraint::Flexible, 0, 7, 4},  // (495 + 10) / (110 + 10) = 4
  };
  for (const GridCase& c : cases) {
    // Going backwards keeps the indices still to be visited valid if a removal closes up the list.
    for (size_t i = panel->ChildCount(); i-- > 0;) GameObject::Destroy(panel->Child(i));
    // The group of the last case has to go too, or two groups would place the same children.
    for (LayoutGroup* g : panel->GetComponents<LayoutGroup>()) GameObject::Destroy(g);
    world.Step();
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {110, 90};
    grid->spacing = {10, 20};
    grid->padding = {5, 0, 15, 0};
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    // The 1 x 1 size must be replaced by the cell size.
    AddChildren(std::vector<Vec2>(static_cast<size_t>(c.children), Vec2{1, 1}));
    world.Step();
    auto rects = ChildRects(panel);
    ASSERT_EQ(rects.size(), static_cast<size_t>(c.children));
    for (int i = 0; i < c.children; ++i) {
      int col = i % c.expectColumns, row = i / c.expectColumns;
      // Cells repeat every 110 + 10 across and 90 + 20 down. Child 5 in four columns is column 1,
      // row 1: x = 225, y = 385.
      Rect want{100 + 5 + col * 120.0f, 600 - 15 - 90 - row * 110.0f, 110, 90};
      EXPECT_EQ(rects[static_cast<size_t>(i)], want)
          << "constraint " << static_cast<int>(c.constraint) << " child " << i;
    }
  }
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsWithTheGrid) {
  auto* grid = panel->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {0, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 5;
  panel->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
  AddChildren(std::vector<Vec2>(12, Vec2{1, 1}));
  world.Step();
  auto* rt = dynamic_cast<RectTransform*>(panel->GetTransform());
  // 12 children in 5 columns make 3 rows: 3 * 100 + 2 * 10 = 320. The width keeps its 500, as a
  // vertical fit alone was set.
  EXPECT_EQ(rt->Size(), (Vec2{500, 320}));  // three rows
}

}  // namespace
}  // namespace meow
