/*
 * Applies the assigned charPart to the object this component sits on. The world setters fill a
 * SpriteRenderer and a SortingGroup and scale pixels to units, while the image setters fill an
 * Image and keep pixel distances. Until charPart is assigned they all do nothing.
 */
#include "maker/CharPartUse.h"

#include "data/AtlasInfo.h"
#include "data/LayerTable.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"

namespace meow {
namespace {
constexpr float kFrameCentreX = 540;
constexpr float kFrameCentreY = 960;
constexpr float kUnitsPerPixel = 0.01f;
}  // namespace

void CharPartUse::SetSprite() {
  if (!charPart) return;
  const std::string& name = charPart->charPartItem.spriteName;
  Log::Info(name);
  if (auto* renderer = GetGameObject()->GetComponent<SpriteRenderer>()) {
    renderer->sprite = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllPartsAtlas, name);
  }
}

void CharPartUse::SetPosition() {
  if (!charPart) return;
  initPositionX = (charPart->screenX - kFrameCentreX) * kUnitsPerPixel;
  // The negative factor flips the axis, as screenY grows downwards. A part at 640, 860 lands at 1,
  // 1: right of the centre and above it.
  initPositionY = (charPart->screenY - kFrameCentreY) * -kUnitsPerPixel;
  GetTransform()->SetLocalPosition({initPositionX, initPositionY, 0});
}

int CharPartUse::SetSortingOrder() {
  if (!charPart) return 0;
  // The value is returned even when the object has no SortingGroup to receive it.
  const int value = LayerTable::Current().OrderValue(charPart->charPartItem.order);
  if (auto* group = GetGameObject()->GetComponent<SortingGroup>()) group->sortingOrder = value;
  return value;
}

void CharPartUse::SetImageSprite() {
  if (!charPart) return;
  if (auto* image = GetGameObject()->GetComponent<Image>()) {
    image->sprite = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllPartsAtlas, charPart->charPartItem.spriteName);
  }
}

void CharPartUse::SetImagePosition() {
  if (!charPart) return;
  // No scaling here: the part at 640, 860 is placed at 100, 100.
  initPositionX = charPart->screenX - kFrameCentreX;
  initPositionY = -(charPart->screenY - kFrameCentreY);
  GetTransform()->SetLocalPosition({initPositionX, initPositionY, 0});
}

void CharPartUse::SetPantType(int pantType) {
  // This writes into the shared CharPart, so every other holder of the same pointer sees the
  // change.
  if (charPart) charPart->pantType = pantType;
}

}  // namespace meow
