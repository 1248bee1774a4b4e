/*
 * Applies a day cell's tick, colour and reward picture, skipping whichever of its parts is not
 * set.
 */
#include "game/DailyButtonUI.h"

namespace meow {

void DailyButtonUI::SetCheckObj(bool check) {
  if (checkObj) checkObj->SetActive(check);
}

void DailyButtonUI::SetThisButtonColor(Color color) {
  if (thisImage) thisImage->color = color;
}

void DailyButtonUI::SetRewardImage(std::shared_ptr<Sprite> sprite) {
  if (rewardImage) rewardImage->sprite = std::move(sprite);
}

}  // namespace meow
