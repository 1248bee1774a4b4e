/*
 * Refreshes the wheel button's fill and countdown each frame until the cool-down is over, then
 * sets InGameManager's canSlider. That flag also stops the refresh, which resumes once something
 * clears it.
 */
#include "game/FortuneWheelButtonUI.h"

#include <algorithm>

#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "game/InGameManager.h"
#include "game/WheelCooldown.h"
#include "ui/TweenUtil.h"

namespace meow {

void FortuneWheelButtonUI::OnEnable() {
  if (InGameManager* game = InGameManager::Instance) {
    // Caps wheelUpdateTime at ITEM_COOL_TIME on each enabling; a smaller value is kept.
    game->wheelUpdateTime = std::min(game->wheelUpdateTime, static_cast<float>(ObjectInfo::ITEM_COOL_TIME));
  }
}

void FortuneWheelButtonUI::Update() {
  InGameManager* game = InGameManager::Instance;
  if (!game || game->canSlider) return;
  if (coolDownImage) coolDownImage->fillAmount = WheelCooldown::Fill();
  if (WheelCooldown::Over()) {
    if (secontText) secontText->SetText(std::string(StringInfo::GO));
    game->canSlider = true;
  } else if (secontText) {
    secontText->SetText(WheelCooldown::Countdown());
  }
}

void FortuneWheelButtonUI::OnFortuneWheelClick() {
  // A click during a popup animation is dropped, not queued.
  if (TweenUtil::isTweening) return;
  if (FortuneWheelPanel) FortuneWheelPanel->SetActive(true);
}

void FortuneWheelButtonUI::InitCooldownStart() { WheelCooldown::Start(); }

void FortuneWheelButtonUI::InitCooldownEnd() { WheelCooldown::End(); }

}  // namespace meow
