/*
 * An accepted click slides the bar by its own height, with `isOn`, read before it is flipped,
 * choosing both the direction and the sprites.
 */
#include "stage/UpDownButtonUI.h"

#include "data/AtlasInfo.h"
#include "engine/ui/Button.h"
#include "ui/TweenUtil.h"

namespace meow {

void UpDownButtonUI::OnUpDownButtonClick() {
  // The target is computed from the bar's current y, so a click in mid-slide would leave the bar
  // off its two resting places.
  if (TweenUtil::isTweening || !BottomToolBar) return;
  const char* normal = isOn ? "btn_up_n" : "btn_down_n";
  const char* pressed = isOn ? "btn_up_p" : "btn_down_p";
  if (image) image->sprite = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, normal);
  if (button) button->pressedSprite = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, pressed);
  const float height = BottomToolBar->GetRect().height;
  const float y = BottomToolBar->LocalPosition().y;
  TweenUtil::DoLocalMoveY(isOn ? y - height : y + height, kMoveSeconds, BottomToolBar.Get());
  isOn = !isOn;
}

}  // namespace meow
