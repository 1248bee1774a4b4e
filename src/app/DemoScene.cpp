/*
 * Builds a self-contained scene in code and supplies the scenario text that exercises it. Register
 * hands Build to the SceneManager under kName; when the scene is loaded, Build creates the camera,
 * the two cats and the canvas, drawing the cat picture pixel by pixel instead of reading an asset.
 * Script returns text in the form Scenario::Parse reads. The two halves are tied together by
 * object names: the script finds its targets by paths such as Canvas/Panel/TapButton, so renaming
 * or moving an object in Build means changing the script too.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/DemoCat.h"
#include "app/DemoCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace meow {
namespace {

// A 256 x 256 cat face: orange head, two ears (the left one with a blue tip,
// so a mirrored copy is told apart), black eyes.
std::shared_ptr<Sprite> CatSprite() {
  constexpr int kSize = 256;
  // Four bytes a pixel, all zero at first, so whatever the loops don't paint stays fully
  // transparent.
  std::vector<uint8_t> px(kSize * kSize * 4, 0);
  const auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
  };
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The head is a circle of radius 100 around (128, 144). Row 0 is the top of the picture, so
      // the ears at small y stand above it.
      const float dx = static_cast<float>(x) - 128, dy = static_cast<float>(y) - 144;
      const bool head = dx * dx + dy * dy < 100 * 100;
      // Ears: triangles above the head, y 10..89, widest at the bottom (x 36..114 and 142..220).
      const bool leftEar = y >= 10 && y < 90 && std::abs(x - 75) < (y - 10) / 2 + 1;
      // The half-width grows by one pixel every two rows: at y 10 it is 0 / 2 + 1 = 1, just the
      // column x 181, and at y 89 it is 79 / 2 + 1 = 40.
      const bool rightEar = y >= 10 && y < 90 && std::abs(x - 181) < (y - 10) / 2 + 1;
      if (leftEar && y < 40) put(x, y, 40, 80, 230);
      else if (head || leftEar || rightEar) put(x, y, 240, 128, 32);
      // Taking the absolute value of dx folds both halves together, so one test draws two eyes,
      // centred on (88, 134) and (168, 134). They are painted after the head because the later put
      // overwrites the orange.
      const float ex = std::abs(dx) - 40, ey = dy + 10;
      if (head && ex * ex + ey * ey < 14 * 14) put(x, y, 20, 20, 20);
    }
  }
  auto texture = std::make_shared<Texture>("DemoCat", kSize, kSize, std::move(px));
  return std::make_shared<Sprite>("DemoCat", texture, Rect{0, 0, kSize, kSize});
}

// Both anchors sit on one point, so the size delta is the object's actual size and the position is
// the offset of its centre from that point. For example, anchor {0.5, 1} with position {0, -160}
// puts the centre 160 units below the middle of the parent's top edge.
RectTransform* Place(GameObject* object, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* rt = object->AddComponent<RectTransform>();
  rt->SetAnchors(anchor);
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return rt;
}

Text* Label(GameObject* object, std::string text, float size, Color color, std::string font = "auto") {
  auto* label = object->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  label->font = std::move(font);
  label->alignment = TextAlignment::MiddleCenter;
  // The text lets touches through to what lies under it. The button's label covers the whole
  // button, so it would otherwise stand between the tap and the button.
  label->raycastTarget = false;
  return label;
}

}  // namespace

void DemoScene::Register() { SceneManager::RegisterScene(std::string(kName), Build); }

bool DemoScene::Build(Scene&) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  // The sprites lie at z 0, so the camera is set back from them. The scenario's tap on Stage/Cat
  // also needs a main camera to turn the cat's position into a screen point.
  cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->clearColor = Color::FromBytes(245, 227, 199);

  GameObject* stage = GameObject::Create("Stage");
  auto sprite = CatSprite();
  GameObject* cat = GameObject::Create("Cat", stage->GetTransform());
  cat->GetTransform()->SetLocalPosition({-2.5f, 3, 0});
  cat->AddComponent<SpriteRenderer>()->sprite = sprite;
  cat->AddComponent<BoxCollider2D>()->size = {2.56f, 2.56f};
  // Only this cat has a collider and touch logic; the mirrored one is there just to be seen. Its
  // status label is linked further down, once that text exists.
  auto* catLogic = cat->AddComponent<DemoCat>();
  GameObject* mirrored = GameObject::Create("CatMirrored", stage->GetTransform());
  mirrored->GetTransform()->SetLocalPosition({2.5f, 3, 0});
  // Half a turn about the vertical axis shows the sprite from behind, so the blue ear tip appears
  // on the right. Both cats share the same sprite object.
  mirrored->GetTransform()->SetLocalEulerAngles({0, 180, 0});
  auto* mirroredRenderer = mirrored->AddComponent<SpriteRenderer>();
  mirroredRenderer->sprite = sprite;
  mirroredRenderer->sortingOrder = 1;

  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  // Read after the RectTransform was added, so the children hang from the transform the object
  // ends up with.
  Transform* canvas = canvasObject->GetTransform();
  const Color ink = Color::FromBytes(70, 40, 30);

  GameObject* title = GameObject::Create("Title", canvas);
  Place(title, {0.5f, 1}, {0, -160}, {1000, 160});
  Label(title, "Meowdrobe", 110, ink);
  GameObject* korean = GameObject::Create("Korean", canvas);
  Place(korean, {0.5f, 0.5f}, {0, -40}, {1000, 110});
  Label(korean, "고양이 옷장", 80, ink, "Korean");
  GameObject* japanese = GameObject::Create("Japanese", canvas);
  Place(japanese, {0.5f, 0.5f}, {0, -160}, {1000, 110});
  Label(japanese, "猫のクローゼット", 80, ink, "Japanese");
  GameObject* status = GameObject::Create("Status", canvas);
  Place(status, {0.5f, 0.5f}, {0, -280}, {1000, 100});
  catLogic->status = Label(status, "Touch a cat", 60, ink, "English");

  GameObject* panel = GameObject::Create("Panel", canvas);
  auto* panelRect = panel->AddComponent<RectTransform>();
  // The anchors span the parent's bottom edge, so a width delta of 0 means the full canvas width,
  // while 560 is the real height. With the pivot at the bottom centre, the panel stands on that
  // edge.
  panelRect->anchorMin = {0, 0};
  panelRect->anchorMax = {1, 0};
  panelRect->pivot = {0.5f, 0};
  panelRect->sizeDelta = {0, 560};
  panelRect->SetAnchoredPosition({0, 0});
  panel->AddComponent<Image>()->color = Color::FromBytes(77, 140, 204);

  GameObject* counterObject = GameObject::Create("Counter", panel->GetTransform());
  Place(counterObject, {0.5f, 1}, {0, -80}, {800, 100});
  // The counter logic lives on the panel, not on the text object it writes to. The label starts as
  // "Taps: 0" because Increment only rewrites it after a tap.
  auto* counter = panel->AddComponent<DemoCounter>();
  counter->label = Label(counterObject, "Taps: 0", 64, Color(1, 1, 1), "English");

  GameObject* button = GameObject::Create("TapButton", panel->GetTransform());
  Place(button, {0.5f, 1}, {0, -230}, {520, 150});
  auto* buttonImage = button->AddComponent<Image>();
  buttonImage->color = Color::FromBytes(255, 153, 51);
  auto* buttonWidget = button->AddComponent<Button>();
  buttonWidget->targetGraphic = buttonImage;
  Ref<DemoCounter> counterRef = counter;
  // The listener keeps a Ref and tests it at each click, instead of holding a bare pointer to the
  // component.
  buttonWidget->onClick.AddListener([counterRef] {
    if (counterRef) counterRef->Increment();
  });
  GameObject* buttonLabel = GameObject::Create("Label", button->GetTransform());
  Place(buttonLabel, {0.5f, 0.5f}, {0, 0}, {520, 150});
  Label(buttonLabel, "Tap me", 64, ink, "English");

  GameObject* field = GameObject::Create("NameField", panel->GetTransform());
  Place(field, {0.5f, 1}, {0, -420}, {760, 120});
  auto* fieldImage = field->AddComponent<Image>();
  fieldImage->color = Color(1, 1, 1);
  auto* input = field->AddComponent<InputField>();
  input->targetGraphic = fieldImage;
  GameObject* fieldText = GameObject::Create("Text", field->GetTransform());
  Place(fieldText, {0.5f, 0.5f}, {0, 0}, {720, 110});
  // The Text sits on a child, so the field object itself has only the InputField. That is why
  // expect-text on Canvas/Panel/NameField reads the field's value.
  input->textComponent = Label(fieldText, "", 56, ink);
  return true;
}

std::string DemoScene::Script(const std::string& introScene) {
  // The scene name is written out here and must stay equal to kName. The expected "Taps: 2" relies
  // on a freshly built scene, whose count starts at 0. The tap on NameField has to come before
  // type and submit, since both fail without an open keyboard.
  std::string script = R"(# Built-in demo: look around, tap, type, capture.
scene DemoScene
wait 10
capture demo-start.png
tap Canvas/Panel/TapButton
tap Canvas/Panel/TapButton
expect-text Canvas/Panel/Counter Taps: 2
tap Stage/Cat
expect-text Canvas/Status Meow!
tap Canvas/Panel/NameField
type 나비
submit
expect-text Canvas/Panel/NameField 나비
wait 0.5s
capture demo-end.png
)";
  // The name is inserted without quotes, so it has to be a single word: a space in it would make
  // the scene line fail with "takes one argument".
  if (introScene.empty()) return script;
  // Then the game itself: start, dress the cat, look at it.
  script += "scene " + introScene + R"(
wait 1.2s
capture intro.png
tap Canvas/StartButton
wait 1s
wait 4s
tap DesktopAdCard/CloseButton
wait 10
capture making.png
tap Canvas/BottomPanel/Tabs/Viewport/Content/EyeLeft
wait 2
tap Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/013002
wait 2
tap Canvas/BottomPanel/Tabs/Viewport/Content/EyeRight
wait 2
tap Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/014002
wait 2
tap Canvas/BottomPanel/Tabs/Viewport/Content/Mouth
wait 2
tap Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/017002
wait 2
tap Canvas/BottomPanel/Tabs/Viewport/Content/Cheek
wait 2
tap Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/016001
wait 2
drag Canvas/BottomPanel/Tabs/Viewport/Content/Cheek -500 0 20
wait 30
tap Canvas/BottomPanel/Tabs/Viewport/Content/HatFront
wait 2
tap Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/021001
wait 2
drag Canvas/BottomPanel/Tabs/Viewport/Content/HatFront -800 0 20
wait 30
drag Canvas/BottomPanel/Tabs/Viewport/Content/EarleftRear -800 0 20
wait 30
tap Canvas/BottomPanel/Tabs/Viewport/Content/TopFront
wait 2
tap Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/011003
wait 2
wait 10
capture dressed.png
)";
  return script;
}

}  // namespace meow
