/*
 * On Start, takes the sprite from the Image on the same object and resizes the rect to its pixel
 * size; without an image or sprite the size stays.
 */
#include "maker/charPartUI.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace meow {

void charPartUI::Start() {
  Log::Info("charPartUI Start Log");
  auto* image = GetGameObject()->GetComponent<Image>();
  if (!image) return;
  overrideSprite = image->sprite;
  if (!overrideSprite) return;
  if (auto* rect = dynamic_cast<RectTransform*>(GetTransform())) rect->SetSize(overrideSprite->PixelSize());
}

}  // namespace meow
