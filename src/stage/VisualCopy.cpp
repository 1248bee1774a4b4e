/*
 * Builds the copy by recursion, taking over the rectangle, image and text fields of each visited
 * object and noting each source object with its copy in a map. Once the tree is complete, the map
 * serves to find the copied check mark for the root's switch.
 */
#include "stage/VisualCopy.h"

#include <map>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace meow {
namespace {

// The parent is created before its children, so each child copy can be made directly under it.
GameObject* CopyTree(const GameObject& source, Transform* parent, bool withChildren,
                     std::map<const GameObject*, GameObject*>& made) {
  GameObject* copy = GameObject::Create(source.Name(), parent);
  made[&source] = copy;
  if (const auto* rect = source.GetComponent<RectTransform>()) {
    auto* to = copy->AddComponent<RectTransform>();
    to->anchorMin = rect->anchorMin;
    to->anchorMax = rect->anchorMax;
    to->pivot = rect->pivot;
    to->sizeDelta = rect->Size();
    to->SetAnchoredPosition(rect->AnchoredPosition());
  }
  if (const auto* image = source.GetComponent<Image>()) {
    auto* to = copy->AddComponent<Image>();
    to->sprite = image->sprite;
    to->type = image->type;
    to->color = image->color;
    to->preserveAspect = image->preserveAspect;
    // The copy takes no pointer hits, so it does not catch presses meant for what lies beneath it.
    to->raycastTarget = false;
  }
  if (const auto* text = source.GetComponent<Text>()) {
    auto* to = copy->AddComponent<Text>();
    to->text = text->text;
    to->fontSize = text->fontSize;
    to->autoSize = text->autoSize;
    to->minSize = text->minSize;
    to->maxSize = text->maxSize;
    to->alignment = text->alignment;
    to->color = text->color;
    to->raycastTarget = false;
  }
  if (withChildren) {
    for (size_t i = 0; i < source.GetTransform()->ChildCount(); ++i) {
      const GameObject* child = source.GetTransform()->GetChild(i)->GetGameObject();
      GameObject* childCopy = CopyTree(*child, copy->GetTransform(), true, made);
      // Carries over the child's own active flag, so a part hidden in the source stays hidden in
      // the copy.
      childCopy->SetActive(child->ActiveSelf());
    }
  }
  return copy;
}

}  // namespace

GameObject* VisualCopy::Make(const GameObject& source, Transform* parent, bool withChildren) {
  std::map<const GameObject*, GameObject*> made;
  GameObject* copy = CopyTree(source, parent, withChildren, made);
  // Only a Toggle on the root is rebuilt; one on a descendant comes across as its image and text
  // alone.
  if (const auto* toggle = source.GetComponent<Toggle>()) {
    auto* to = copy->AddComponent<Toggle>();
    to->transition = Selectable::Transition::None;
    to->interactable = false;
    if (const Graphic* mark = toggle->graphic.Get()) {
      auto it = made.find(mark->GetGameObject());
      // When children are not copied, a mark on a child object has no entry here and the new
      // toggle stays without a graphic.
      if (it != made.end()) to->graphic = it->second->GetComponent<Graphic>();
    }
    to->SetIsOnWithoutNotify(false);
  }
  return copy;
}

}  // namespace meow
