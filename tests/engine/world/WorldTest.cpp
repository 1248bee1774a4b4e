/*
 * Checks that picking and drawing agree on one order: the collider found first at a point belongs
 * to the object drawn last. The order compares sorting layer, then sorting order, then depth, then
 * place in the hierarchy, and a sorting group stands in for its members when they are compared
 * with outsiders. Most tests build pieces with one helper, change something, and ask again without
 * running a frame, so changes must show at once. Collider transforms and the camera's conversions
 * between pixels and units are checked apart from that. The tests each make their own Engine
 * before they create objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Physics2D.h"
#include "engine/world/RenderSorting.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"

namespace meow {
namespace {

// The one white texel is enough because no test here reads pixels; only the rectangle's size
// varies. A renderer needs some sprite to get into the draw list at all.
std::shared_ptr<Sprite> Square(float pixels) {
  auto texture = std::make_shared<Texture>("t", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  return std::make_shared<Sprite>("sq", texture, Rect{0, 0, pixels, pixels});
}

// An aggregate, so a case can leave out the last value and get layer 0: {"A", -1, 1, 0} is a loose
// renderer at order 1 and depth 0.
struct Piece {
  const char* name;
  int group;  // -1: no sorting group above it
  int order;
  float z;
  int layer = 0;  // of the group when there is one, else of the renderer
};

// Makes an object with a collider and a sprite, under a group parent when p.group is 0 or more.
// The returned object is the piece itself, so a caller reaches the group through Parent(). With
// {"A", 3, 0, 0} the group "AGroup" gets order 3 and the renderer "A" inside it keeps order 0.
GameObject* MakePiece(const Piece& p) {
  GameObject* parent = nullptr;
  if (p.group >= 0) {
    parent = GameObject::Create(std::string(p.name) + "Group");
    auto* group = parent->AddComponent<SortingGroup>();
    group->sortingOrder = p.group;
    group->sortingLayer = p.layer;
  }
  GameObject* go = GameObject::Create(p.name, parent ? parent->GetTransform() : nullptr);
  go->GetTransform()->SetLocalPosition({0, 0, p.z});
  go->AddComponent<BoxCollider2D>();
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = Square(100);
  r->sortingOrder = p.order;
  // Under a group the layer has gone to the group, and the renderer stays on its default one.
  if (p.group < 0) r->sortingLayer = p.layer;
  return go;
}

// Piece a is made before b, so b comes later in the hierarchy and wins when all else is equal.
struct FrontCase {
  const char* label;
  Piece a, b;
  const char* front;
};

TEST(Physics2DTest, RaycastPicksTheFrontMostCollider) {
  const FrontCase cases[] = {
      {"higher order wins", {"A", -1, 1, 0}, {"B", -1, 2, 0}, "B"},
      {"order beats z", {"A", -1, 5, 3}, {"B", -1, 1, -3}, "A"},
      {"equal order: nearer z wins", {"A", -1, 0, -0.05f}, {"B", -1, 0, -0.01f}, "A"},
      {"group order beats inner order", {"A", 3, 0, 0}, {"B", 2, 99, 0}, "A"},
      {"group versus loose renderer", {"A", 1, 0, 0}, {"B", -1, 2, 0}, "B"},
      {"equal everything: later in hierarchy", {"A", -1, 0, 0}, {"B", -1, 0, 0}, "B"},
      {"higher layer beats any order", {"A", -1, 1000000, 0, 0}, {"B", -1, 0, 0, 1}, "B"},
      {"layer below the default loses to order 0", {"A", -1, 0, 0, 0}, {"B", -1, 99, -3, -1}, "A"},
      {"group layer beats group order", {"A", 500, 0, 0, 0}, {"B", 1, 0, 0, 1}, "B"},
      {"loose renderer on a higher layer beats a group", {"A", 9, 0, 0, 0}, {"B", -1, 0, 0, 1}, "B"},
  };
  for (const FrontCase& c : cases) {
    // A new Engine for each case keeps the pieces of the last case out of this one; otherwise the
    // counts of 2 below would not hold.
    Engine engine;
    MakePiece(c.a);
    MakePiece(c.b);
    // Both pieces sit at x = y = 0 with the default collider size, so this point lies in both and
    // only the sorting decides. For groups 3 and 2 with inner orders 0 and 99, the groups are
    // compared first, so A is hit.
    BoxCollider2D* hit = Physics2D::OverlapPoint({0.2f, 0.2f});
    ASSERT_NE(hit, nullptr) << c.label;
    EXPECT_EQ(hit->GetGameObject()->Name(), c.front) << c.label;
    auto all = Physics2D::OverlapPointAll({0.2f, 0.2f});
    ASSERT_EQ(all.size(), 2u) << c.label;
    auto draw = RenderSorting::DrawList(Camera::kAllLayers);
    ASSERT_EQ(draw.size(), 2u);
    EXPECT_EQ(draw.back()->GetGameObject()->Name(), c.front) << c.label << ": drawn last";
  }
}

SpriteRenderer* Renderer(GameObject& o) { return o.GetComponent<SpriteRenderer>(); }

// The draw list is kept between frames; every change that moves something in
// the sorting shows in the next list.
struct KeptListCase {
  const char* label;
  // A plain function pointer, so the lambdas in the table cannot capture; they get the three
  // pieces as arguments instead.
  void (*change)(GameObject& a, GameObject& b, GameObject& c);
  // The names joined in drawing order, back to front: "BCA" means A is drawn last and lies on top.
  const char* expected;
};

TEST(RenderSortingTest, TheKeptDrawListFollowsEveryChangeOfTheSorting) {
  const KeptListCase cases[] = {
      {"nothing", [](GameObject&, GameObject&, GameObject&) {}, "ABC"},
      {"sprite order", [](GameObject& a, GameObject&, GameObject&) { Renderer(a)->sortingOrder = 4; }, "BCA"},
      {"group order", [](GameObject&, GameObject& b, GameObject&) {
         b.Parent()->GetComponent<SortingGroup>()->sortingOrder = 9;
       }, "ACB"},
      {"depth at an equal order", [](GameObject&, GameObject&, GameObject& c) {
         // Order 1 ties C with A, so depth decides: z = 1 is farther away than 0, and C is drawn
         // first.
         Renderer(c)->sortingOrder = 1;
         c.GetTransform()->SetLocalPosition({0, 0, 1});
       }, "CAB"},
      {"hierarchy at a full tie", [](GameObject&, GameObject&, GameObject& c) {
         // The tie with A at order 1 and z = 0 is needed first, as the sibling index counts only
         // when layer, order and depth are equal.
         Renderer(c)->sortingOrder = 1;
         c.GetTransform()->SetSiblingIndex(0);
       }, "CAB"},
      {"made", [](GameObject&, GameObject&, GameObject&) { MakePiece({"D", -1, 0, 0}); }, "DABC"},
      {"deactivated", [](GameObject&, GameObject& b, GameObject&) { b.SetActive(false); }, "AC"},
      {"disabled", [](GameObject&, GameObject&, GameObject& c) { Renderer(c)->SetEnabled(false); }, "AB"},
      {"sprite taken away", [](GameObject& a, GameObject&, GameObject&) { Renderer(a)->sprite = nullptr; }, "BC"},
      {"group switched off", [](GameObject&, GameObject& b, GameObject&) {
         b.Parent()->GetComponent<SortingGroup>()->SetEnabled(false);
         // Without its group B is sorted by its own order. It was 2, the same as the group's,
         // which would still give "ABC"; 7 puts B after C at 3 and makes the switch visible.
         Renderer(b)->sortingOrder = 7;
       }, "ACB"},
      {"moved out of the camera's layers", [](GameObject& a, GameObject&, GameObject&) { a.SetLayer(5); }, "BC"},
  };
  for (const KeptListCase& c : cases) {
    SCOPED_TRACE(c.label);
    Engine engine;
    // The starting orders are A 1, B 2 through its group, and C 3, which gives "ABC".
    GameObject* a = MakePiece({"A", -1, 1, 0});
    GameObject* b = MakePiece({"B", 2, 2, 0});
    GameObject* cc = MakePiece({"C", -1, 3, 0});
    const auto names = [] {
      std::string out;
      // The mask leaves out layer 5 alone, so a piece moved to that layer drops from the list.
      for (Behaviour* r : RenderSorting::DrawList(~(1 << 5))) out += r->GetGameObject()->Name();
      return out;
    };
    ASSERT_EQ(names(), "ABC");
    // The second call has nothing to follow and must give the same list again, before the change
    // puts the kept one to the test.
    ASSERT_EQ(names(), "ABC") << "kept";
    c.change(*a, *b, *cc);
    EXPECT_EQ(names(), c.expected);
  }
}

TEST(Physics2DTest, AColliderTakesThePlaceOfAnyDrawableOnItsObject) {
  Engine engine;
  MakePiece({"Sprite", -1, 3, 0});
  GameObject* outlined = GameObject::Create("Outlined");
  outlined->AddComponent<BoxCollider2D>();
  auto* line = outlined->AddComponent<LineRenderer>();
  line->positions = {{-1, 0, 0}, {1, 0, 0}};
  // The collider's object has no sprite, so its place comes from the line: order 5 is in front of
  // the sprite's 3, order 2 behind it.
  line->sortingOrder = 5;
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f})->GetGameObject(), outlined);
  line->sortingOrder = 2;
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f})->GetGameObject()->Name(), "Sprite");
  // The order is still 2, below the sprite's 3; the higher layer alone brings the line back to the
  // front.
  line->sortingLayer = 1;
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f})->GetGameObject(), outlined);
  auto draw = RenderSorting::DrawList(Camera::kAllLayers);
  ASSERT_EQ(draw.size(), 2u);
  EXPECT_EQ(draw.back(), line);
}

TEST(Physics2DTest, LayerMaskInactiveAndDisabledCollidersAreSkipped) {
  Engine engine;
  GameObject* front = MakePiece({"Front", -1, 9, 0});
  GameObject* back = MakePiece({"Back", -1, 0, 0});
  front->SetLayer(5);
  // The front piece sits on layer 5, which this mask leaves out, so the query goes through to the
  // one behind. Without a mask the next line finds it again.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ~(1 << 5))->GetGameObject(), back);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->GetGameObject(), front);
  front->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->GetGameObject(), back);
  back->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_FALSE(Physics2D::RaycastPoint({0, 0}));
}

TEST(Physics2DTest, CollidersUnderAnInactiveOrDestroyedParentAreSkipped) {
  Engine engine;
  GameObject* back = MakePiece({"Back", -1, 0, 0});
  GameObject* parent = GameObject::Create("Parent");
  GameObject* front = MakePiece({"Front", -1, 9, 0});
  // The piece itself stays active throughout; what happens to it below comes only from its parent.
  front->GetTransform()->SetParent(parent->GetTransform());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->GetGameObject(), front);
  parent->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->GetGameObject(), back);
  parent->SetActive(true);
  GameObject::Destroy(parent);  // out of reach at once, gone at the end of the frame
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->GetGameObject(), back);
  engine.Step(1.0 / 60);
  // The step removes the parent with its child, so the back piece's collider is the only one still
  // listed.
  EXPECT_EQ(BoxCollider2D::All().size(), 1u);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
}

TEST(Physics2DTest, ColliderFollowsItsObjectsWorldTransform) {
  Engine engine;
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetLocalPosition({10, 0, 0});
  parent->GetTransform()->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("Child", parent->GetTransform());
  auto* box = child->AddComponent<BoxCollider2D>();
  box->size = {1, 1};
  box->offset = {1, 0};
  // World box: centre (12, 0), half size 1.
  EXPECT_TRUE(box->OverlapPoint({12.9f, 0.9f}));
  EXPECT_FALSE(box->OverlapPoint({13.1f, 0}));
  EXPECT_FALSE(box->OverlapPoint({10.9f, 0}));
  child->GetTransform()->SetLocalEulerAngles({0, 0, 90});  // offset turns to +y
  // The turned offset (0, 1) is doubled by the parent's scale, so the centre moves to (10, 2) and
  // the box covers 9..11 by 1..3. The old centre (12, 0) is outside it.
  EXPECT_TRUE(box->OverlapPoint({10, 2}));
  EXPECT_FALSE(box->OverlapPoint({12, 0}));
}

TEST(SortingGroupTest, GroupMembersAreDrawnTogether) {
  Engine engine;
  // Group at order 1 with members 0 and 10; a loose renderer at order 5.
  GameObject* group = GameObject::Create("Group");
  group->AddComponent<SortingGroup>()->sortingOrder = 1;
  // std::pair deduces const char* for both names, so the two pairs have one type and can share the
  // braced list.
  for (auto [name, order] : {std::pair{"Low", 0}, std::pair{"High", 10}}) {
    auto* r = GameObject::Create(name, group->GetTransform())->AddComponent<SpriteRenderer>();
    r->sprite = Square(10);
    r->sortingOrder = order;
  }
  auto* loose = GameObject::Create("Loose")->AddComponent<SpriteRenderer>();
  loose->sprite = Square(10);
  loose->sortingOrder = 5;
  std::vector<std::string> names;
  for (Behaviour* r : RenderSorting::DrawList(Camera::kAllLayers)) names.push_back(r->GetGameObject()->Name());
  // High has order 10 but is still drawn before Loose at 5, because outside the group only the
  // group's order 1 counts.
  EXPECT_EQ(names, (std::vector<std::string>{"Low", "High", "Loose"}));
}

TEST(CameraTest, ScreenAndWorldPointsAtOneHundredPixelsPerUnit) {
  Engine engine;
  Input::SetScreenSize({1080, 1920});
  GameObject* go = GameObject::Create("Cam");
  go->GetTransform()->SetLocalPosition({1, 2, -10});
  auto* cam = go->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 100);
  // The pixel is 100 right of and 100 above the screen centre (540, 960), so one unit from the
  // camera each way: (1 + 1, 2 + 1). The third value is the distance from the camera, -10 + 10 =
  // 0.
  Vec3 w = cam->ScreenToWorldPoint({640, 1060, 10});
  EXPECT_FLOAT_EQ(w.x, 2);
  EXPECT_FLOAT_EQ(w.y, 3);
  EXPECT_FLOAT_EQ(w.z, 0);
  Vec3 s = cam->WorldToScreenPoint({2, 3, 0});
  EXPECT_FLOAT_EQ(s.x, 640);
  EXPECT_FLOAT_EQ(s.y, 1060);
  EXPECT_FLOAT_EQ(s.z, 10);
  Rect view = cam->ViewRect();
  EXPECT_FLOAT_EQ(view.width, 10.8f);
  EXPECT_FLOAT_EQ(view.height, 19.2f);

  cam->targetTexture = std::make_shared<Texture>("rt", 540, 960, std::vector<uint8_t>(540 * 960 * 4));
  // The view stays 19.2 units high while the target has 960 rows instead of 1920: 960 / 19.2 = 50.
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 50);
  // This camera has no tag and now draws into a texture, yet as the only one it is still the main
  // camera.
  EXPECT_EQ(Camera::Main(), cam);
}

}  // namespace
}  // namespace meow
