#include "engine/platform/SceneRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"

namespace meow {
namespace {

constexpr int kW = 200;
constexpr int kH = 400;  // 100 pixels per unit with orthographicSize 2

std::shared_ptr<Sprite> Solid(uint8_t r, uint8_t g, uint8_t b, int size = 100) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  auto texture = std::make_shared<Texture>("solid", size, size, std::move(px));
  return std::make_shared<Sprite>("solid", texture, Rect{0, 0, static_cast<float>(size), static_cast<float>(size)});
}

std::string ColourAt(const PixelBuffer& px, int x, int y) {
  const uint8_t* p = px.At(x, y);
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

class SceneRendererTest : public ::testing::Test {
 protected:
  Engine engine;
  HeadlessSurface surface{kW, kH};
  SceneRenderer renderer{surface.Renderer()};
  Camera* camera = nullptr;

  void SetUp() override {
    Input::SetScreenSize({kW, kH});
    SceneManager::RegisterScene("Empty", [](Scene&) { return true; });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Empty"));
    GameObject* cam = GameObject::Create("Camera");
    cam->GetTransform()->SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 2;
    camera->clearColor = Color::FromBytes(10, 20, 30);
  }

  SpriteRenderer* Place(const char* name, std::shared_ptr<Sprite> sprite, Vec3 at, int order,
                        Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->GetTransform()->SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
  }

  // A canvas whose reference size is the screen, so canvas units are pixels.
  GameObject* MakeCanvas() {
    GameObject* o = GameObject::Create("Canvas");
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->referenceWidth = kW;
    canvas->referenceHeight = kH;
    return o;
  }

  PixelBuffer Frame() {
    CanvasUpdate::Run();
    return renderer.CaptureFrame(kW, kH, 3);
  }
};

TEST_F(SceneRendererTest, ClearsWithTheCameraColourAndDrawsHigherOrdersInFront) {
  Place("Back", Solid(255, 0, 0), {0, 0, 0}, 5);
  Place("Front", Solid(0, 255, 0), {0.5f, 0, 0}, 7);
  Place("Lower", Solid(0, 0, 255), {-0.5f, 0, 0}, 1);
  const PixelBuffer px = Frame();
  EXPECT_EQ(ColourAt(px, 5, 5), "10,20,30");
  EXPECT_EQ(ColourAt(px, 110, 200), "0,255,0");  // overlap of Back and Front: Front wins
  EXPECT_EQ(ColourAt(px, 90, 200), "255,0,0");   // overlap of Lower and Back: Back wins
  EXPECT_EQ(ColourAt(px, 45, 200), "0,0,255");
}

TEST_F(SceneRendererTest, ASortingGroupDrawsItsChildrenTogether) {
  GameObject* group = GameObject::Create("Group");
  group->AddComponent<SortingGroup>()->sortingOrder = 10;
  Place("InGroup", Solid(255, 255, 0), {0, 0, 0}, 0, group->GetTransform());
  Place("Outside", Solid(255, 0, 255), {0.3f, 0, 0}, 5);
  const PixelBuffer px = Frame();
  EXPECT_EQ(ColourAt(px, 110, 200), "255,255,0");  // group order 10 beats 5
}

TEST_F(SceneRendererTest, CameraCaptureUsesItsOwnClearColourAndLeavesTheUiOut) {
  Place("Sprite", Solid(255, 0, 0), {0, 0, 0}, 0);
  GameObject* canvasObject = MakeCanvas();
  GameObject* overlay = GameObject::Create("Overlay", canvasObject->GetTransform());
  auto* rt = overlay->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  overlay->AddComponent<Image>()->color = Color(1, 1, 1, 1);
  CanvasUpdate::Run();
  EXPECT_EQ(ColourAt(Frame(), 100, 200), "255,255,255");  // the frame has the UI on top

  camera->clearColor = Color(1, 1, 1);
  const PixelBuffer shot = renderer.CaptureCamera(*camera, 4);
  ASSERT_EQ(shot.width, kW);
  EXPECT_EQ(ColourAt(shot, 100, 200), "255,0,0");
  EXPECT_EQ(ColourAt(shot, 5, 5), "255,255,255");

  camera->targetTexture = std::make_shared<Texture>("rt", 50, 100, std::vector<uint8_t>(50 * 100 * 4));
  const uint64_t version = camera->targetTexture->Version();
  renderer.RenderToTargetTexture(*camera);
  EXPECT_GT(camera->targetTexture->Version(), version);
  const auto& pixels = camera->targetTexture->Pixels();
  const size_t centre = (50 * 50 + 25) * 4;
  EXPECT_EQ(pixels[centre], 255);  // the sprite covers the middle
  EXPECT_EQ(pixels[centre + 1], 0);
}

TEST_F(SceneRendererTest, MaskClipsChildrenAndCanHideItsOwnGraphic) {
  GameObject* canvasObject = MakeCanvas();
  GameObject* maskObject = GameObject::Create("Mask", canvasObject->GetTransform());
  auto* maskRect = maskObject->AddComponent<RectTransform>();
  maskRect->sizeDelta = {40, 40};  // 80..120 x 180..220
  maskObject->AddComponent<Image>()->color = Color(0, 0, 1);
  auto* mask = maskObject->AddComponent<Mask>();
  GameObject* child = GameObject::Create("Child", maskObject->GetTransform());
  child->AddComponent<RectTransform>()->sizeDelta = {200, 20};
  child->AddComponent<Image>()->color = Color(1, 1, 0);

  PixelBuffer px = Frame();
  EXPECT_EQ(ColourAt(px, 100, 200), "255,255,0");  // child inside the mask
  EXPECT_EQ(ColourAt(px, 100, 185), "0,0,255");    // the mask's own graphic
  EXPECT_EQ(ColourAt(px, 40, 200), "10,20,30");    // child clipped outside
  mask->showMaskGraphic = false;
  px = Frame();
  EXPECT_EQ(ColourAt(px, 100, 185), "10,20,30");
  EXPECT_EQ(ColourAt(px, 100, 200), "255,255,0");
}

TEST_F(SceneRendererTest, SlicedImageKeepsItsCornersUnscaled) {
  // 30 x 30 sprite: 10-pixel red border, green centre.
  std::vector<uint8_t> px(30 * 30 * 4, 255);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool centre = x >= 10 && x < 20 && y >= 10 && y < 20;
      uint8_t* p = &px[static_cast<size_t>((y * 30 + x) * 4)];
      p[0] = centre ? 0 : 255;
      p[1] = centre ? 255 : 0;
      p[2] = 0;
    }
  }
  auto texture = std::make_shared<Texture>("nine", 30, 30, std::move(px));
  auto sprite = std::make_shared<Sprite>("nine", texture, Rect{0, 0, 30, 30}, Vec2{0.5f, 0.5f}, 100.0f,
                                         SpriteBorder{10, 10, 10, 10});
  GameObject* canvasObject = MakeCanvas();
  GameObject* panel = GameObject::Create("Panel", canvasObject->GetTransform());
  panel->AddComponent<RectTransform>()->sizeDelta = {160, 100};  // 20..180 x 150..250 (y down)
  auto* image = panel->AddComponent<Image>();
  image->sprite = sprite;
  image->type = Image::Type::Sliced;
  const PixelBuffer frame = Frame();
  EXPECT_EQ(ColourAt(frame, 25, 200), "255,0,0");   // left border, 10 px wide
  EXPECT_EQ(ColourAt(frame, 35, 200), "0,255,0");   // stretched centre starts right after
  EXPECT_EQ(ColourAt(frame, 165, 200), "0,255,0");
  EXPECT_EQ(ColourAt(frame, 175, 200), "255,0,0");
}

TEST_F(SceneRendererTest, WorldLabelsDrawRightAfterTheirSpriteInTheSorting) {
  Place("Bubble", Solid(255, 255, 255), {0, 0, 0}, 1);
  GameObject* label = GameObject::Create("Label", GameObject::Find("Bubble")->GetTransform());
  label->AddComponent<RectTransform>()->sizeDelta = {1, 0.5f};  // world units
  auto* text = label->AddComponent<Text>();
  text->text = "MMMMMM";
  text->font = "English";
  text->fontSize = 30;
  text->unitsPerPoint = 0.01f;  // one point is one screen pixel here
  text->alignment = TextAlignment::MiddleCenter;
  text->color = Color(0, 0, 0);
  Place("Front", Solid(255, 0, 0), {0.5f, 0, 0}, 5);  // covers the right half of the bubble
  const PixelBuffer px = Frame();
  const auto dark = [&](int x0, int x1) {
    int n = 0;
    for (int y = 180; y < 220; ++y) {
      for (int x = x0; x < x1; ++x) n += px.At(x, y)[0] < 80 ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(dark(52, 98), 40);  // glyphs over the bubble
  EXPECT_EQ(dark(102, 148), 0);  // the front sprite hides the rest of the label
}

}  // namespace
}  // namespace meow
