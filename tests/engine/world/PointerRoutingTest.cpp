/*
 * Sends pointer input at chosen screen pixels through a small test world and checks who receives
 * it, a UI widget or the collider behind it. The fixture puts a box with a call log in view of a
 * tagged main camera. The tests press, move and release, then read the log and what the event
 * system holds as pressed. Pixel positions rest on 100 pixels per unit with the world origin at
 * pixel (540, 960).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiTestWorld.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"

namespace meow {
namespace {

// Records the pointer notifications of its object's collider.
class PointerLog : public Behaviour {
 public:
  std::vector<std::string> calls;
  void OnPointerDown() override { calls.push_back("down"); }
  void OnPointerHeld() override { calls.push_back("held"); }
  void OnPointerUp() override { calls.push_back("up"); }
};

class PointerRoutingTest : public ::testing::Test {
 protected:
  PointerRoutingTest() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    // A 4 x 4 unit box at the centre of the screen: pixels 340..740 x 760..1160.
    box = GameObject::Create("Box");
    box->AddComponent<BoxCollider2D>()->size = {4, 4};
    log = box->AddComponent<PointerLog>();
    // One frame runs before a test sends input, so the new objects have been through a step when
    // the press comes.
    world.Step();
  }

  test::UiTestWorld world;
  GameObject* box = nullptr;
  PointerLog* log = nullptr;
};

TEST_F(PointerRoutingTest, PressCapturesColliderUntilRelease) {
  world.Press({540, 960});
  // The press has tied the gesture to the collider, so each of the two moves logs "held" although
  // neither point is over the box.
  world.MoveTo({1000, 100});  // far off the box
  world.MoveTo({1000, 120});
  world.Release({1000, 120});
  EXPECT_EQ(log->calls, (std::vector<std::string>{"down", "held", "held", "up"}));
  EXPECT_EQ(world.events.PressedWorldObject(), nullptr);
}

TEST_F(PointerRoutingTest, PressOffTheColliderDeliversNothing) {
  world.Tap({100, 100});
  EXPECT_TRUE(log->calls.empty());
}

TEST_F(PointerRoutingTest, WidgetUnderThePointerBlocksTheWorld) {
  GameObject* canvas = world.MakeCanvas();
  // Covers the left half of the box on screen.
  test::UiTestWorld::MakeImage(canvas, "Panel", {0, 0.5f}, {340, 0}, {200, 400});
  world.Step();

  world.Tap({400, 960});  // over the panel and the box
  EXPECT_TRUE(log->calls.empty());
  // The one hit is the panel: the box lies under the same pixel but is not part of the UI raycast.
  EXPECT_EQ(EventSystem::RaycastAll({400, 960}).size(), 1u);

  world.Tap({700, 960});  // box only
  EXPECT_EQ(log->calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerRoutingTest, WidgetThatIgnoresRaycastsDoesNotBlock) {
  GameObject* canvas = world.MakeCanvas();
  GameObject* panel = test::UiTestWorld::MakeImage(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  panel->GetComponent<Image>()->raycastTarget = false;
  world.Step();
  world.Tap({540, 960});
  EXPECT_EQ(log->calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerRoutingTest, DestroyingThePressedObjectEndsTheGestureQuietly) {
  world.Press({540, 960});
  GameObject::Destroy(box);
  // The log belongs to the destroyed box, so from here on only the event system may be asked; the
  // gesture must go on without its target.
  world.MoveTo({600, 960});
  world.Release({600, 960});
  EXPECT_EQ(world.events.PressedWorldObject(), nullptr);
}

TEST_F(PointerRoutingTest, ButtonPressCapturesAndClicksOnlyWhenReleasedOverIt) {
  GameObject* canvas = world.MakeCanvas();
  GameObject* go = test::UiTestWorld::MakeImage(canvas, "Button", {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  world.Step();

  world.Press({540, 960});
  EXPECT_EQ(world.events.PressedWidget(), go);
  EXPECT_TRUE(button->IsPressed());
  // The button covers 440..640 by 860..1060, so y = 1500 is well off it and the release there ends
  // the press without a click.
  world.MoveTo({540, 1500});
  world.Release({540, 1500});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsPressed());

  world.Tap({560, 980});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log->calls.empty());  // the box under the button never saw it

  button->SetInteractable(false);
  world.Tap({560, 980});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace meow
