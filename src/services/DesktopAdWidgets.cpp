/*
 * Builds and edits the interface objects of the adverts: Stretched makes a child sized by its
 * anchors, AddLabel puts centred text on an object, and SetLabel later changes that text.
 */
#include "services/DesktopAdWidgets.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace meow {

GameObject* DesktopAdWidgets::Stretched(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax) {
  GameObject* object = GameObject::Create(name, parent->GetTransform());
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->sizeDelta = {0, 0};
  rect->SetAnchoredPosition({0, 0});
  return object;
}

void DesktopAdWidgets::AddLabel(GameObject& object, const std::string& text, float size, Color color) {
  auto* label = object.AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = TextAlignment::MiddleCenter;
  // Keeps the text out of pointer hit tests, so it does not cover a button beneath it.
  label->raycastTarget = false;
}

void DesktopAdWidgets::SetLabel(GameObject& object, const std::string& text) {
  if (auto* label = object.GetComponent<Text>()) label->text = text;
}

}  // namespace meow
