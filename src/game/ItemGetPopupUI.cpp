/*
 * Drives the item popup: a caller sets its actions beforehand, activation runs the start action
 * and the opening tween, and a tap runs the click action and hides the popup. Taps are dropped
 * while a tween runs.
 */
#include "game/ItemGetPopupUI.h"

#include "audio/AudioManager.h"
#include "data/AtlasInfo.h"
#include "data/StringInfo.h"
#include "engine/base/Localization.h"
#include "game/EffectSpace.h"
#include "game/InGameManager.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

constexpr int kItemGetBurst = 0;
constexpr float kItemGetBurstSeconds = 3;

}  // namespace

void ItemGetPopupUI::Awake() {
  if (buttonText) buttonText->SetText(Localization::Get(StringInfo::Check));
}

void ItemGetPopupUI::OnEnable() {
  if (startAction) startAction();
  if (mainImage) TweenUtil::DoPopupOpen(kOpenFrom, kOpenTo, kOpenTime, mainImage->GetTransform());
}

void ItemGetPopupUI::SetOnClickAction(Action action, bool effect) {
  onClickAction = std::move(action);
  // The effect plays as the action is set, not on the later tap. Other sounds are stopped first,
  // since stopping them afterwards would cut off "Item_get" as well.
  if (!effect) return;
  if (AudioManager* audio = AudioManager::Inst()) {
    audio->StopAllSFX();
    audio->PlaySFX("Item_get", false);
  }
  if (InGameManager* game = InGameManager::Instance) game->StartEffect(kItemGetBurst, {0, 0, 0}, kItemGetBurstSeconds);
}

void ItemGetPopupUI::SetStartReward(const std::string& message, const std::string& spriteName, int effect) {
  // The action is the popup's own, so it never outlives it.
  SetStartAction([this, message, spriteName, effect] {
    SetText(message);
    SetImage(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, spriteName));
    if (InGameManager* game = InGameManager::Instance) game->StartEffect(effect, CoinStartWorld());
  });
}

void ItemGetPopupUI::SetText(const std::string& message) {
  if (textObj) textObj->SetActive(true);
  if (text) text->SetText(message);
}

void ItemGetPopupUI::SetText(const std::string& message, int fontSize) {
  SetText(message);
  if (text) text->fontSize = static_cast<float>(fontSize);
}

void ItemGetPopupUI::SetButtonText(const std::string& label) {
  if (buttonText) buttonText->SetText(label);
}

void ItemGetPopupUI::SetImage(std::shared_ptr<Sprite> sprite) {
  if (CharRootObj) CharRootObj->SetActive(false);
  if (mainImageObj) mainImageObj->SetActive(true);
  if (mainImage) mainImage->sprite = std::move(sprite);
}

Vec3 ItemGetPopupUI::CoinStartWorld() const {
  // Without a start point the popup's own position is used. Depth is dropped after the conversion,
  // so the effect lies at z 0.
  const Transform* point = coinStartPos ? coinStartPos.Get() : GetTransform();
  Vec3 world = EffectSpace::ToWorld(point->Position());
  world.z = 0;
  return world;
}

void ItemGetPopupUI::OnClickAny() {
  if (TweenUtil::isTweening) return;
  Action action = onClickAction;  // the action may replace itself
  // An unset action is allowed: the popup still closes.
  if (action) action();
  DismissItemGetPopup();
}

void ItemGetPopupUI::DismissItemGetPopup() { GetGameObject()->SetActive(false); }

}  // namespace meow
