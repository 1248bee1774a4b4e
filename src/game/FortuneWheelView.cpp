/*
 * Runs the wheel panel from opening to closing. A result is handled in one pass: the prize is
 * granted or the miss shown, the cool-down starts, the seeds are set anew and the sectors are
 * repainted from them. The seeds and the prize list live in ItemSeedInfo, and canSlider in
 * InGameManager is shared with the main screen's button. Painting the sectors also decides whether
 * the spin button may be used.
 */
#include "game/FortuneWheelView.h"

#include "audio/AudioManager.h"
#include "data/AtlasInfo.h"
#include "data/ItemGetRoot.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "game/FixedText.h"
#include "game/FortuneWheelButtonUI.h"
#include "game/InGameManager.h"
#include "game/ItemGetPopupUI.h"
#include "game/ItemSeedInfo.h"
#include "game/SpinButton.h"
#include "game/WheelController.h"
#include "game/WheelCooldown.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

constexpr int kItemPop = 4;
constexpr int kCoinBurst = 5;

}  // namespace

void FortuneWheelView::OnEnable() {
  Transform* window = wheelWindow ? wheelWindow.Get() : GetTransform();
  TweenUtil::DoPopupOpen(kOpenFrom, 1, kOpenTime, window);
  if (wheelController) wheelController->ResetReel();
  // Later openings stop here, so the sectors stay as last painted and reopening does not repeat
  // the alert that SetZeroItem can raise.
  if (shownOnce_) return;
  shownOnce_ = true;
  if (wheelController) wheelController->SetUp();
  SetZeroItem();
}

void FortuneWheelView::Update() {
  const bool over = WheelCooldown::Over();
  if (coolDownImg) coolDownImg->fillAmount = WheelCooldown::Fill();
  if (coolDownText) {
    coolDownText->SetText(over ? Localization::Get(StringInfo::StartWheelButton) : WheelCooldown::Countdown());
  }
  if (over) {
    if (InGameManager* game = InGameManager::Instance) game->canSlider = true;
  }
}

void FortuneWheelView::InitCooldownStart() {
  if (fortunewheelButtonUI) {
    fortunewheelButtonUI->InitCooldownStart();
  } else {
    WheelCooldown::Start();
  }
}

void FortuneWheelView::InitCooldownEnd() {
  if (fortunewheelButtonUI) {
    fortunewheelButtonUI->InitCooldownEnd();
  } else {
    WheelCooldown::End();
  }
}

void FortuneWheelView::SetWheelInteractable() {
  InGameManager* game = InGameManager::Instance;
  if (spinButton) spinButton->interactable = game && game->canSlider;
}

void FortuneWheelView::AlertCooldown() {
  if (sAlertView) sAlertView->SAlert(Localization::Get(StringInfo::WheelADInfo));
}

void FortuneWheelView::GetCoin() {
  if (InGameManager* game = InGameManager::Instance) game->AddCoins(coin);
}

// Works on seqName and seq, so the caller sets both first. RefreshGetItem runs even when the save
// failed.
bool FortuneWheelView::GetItem() {
  InGameManager* game = InGameManager::Instance;
  if (!game) return false;
  const bool saved = game->AddItem(seqName, seq, ItemGetRoot::Wheel);
  game->RefreshGetItem();
  if (!saved && alertView) alertView->Alert(Localization::Get(StringInfo::SaveFailed));
  return saved;
}

void FortuneWheelView::GetSectorAndGetSelItem(int selSector) {
  Log::Info("selSector" + std::to_string(selSector));
  bool show = true;
  if (ItemSeedInfo::ItemSectorIndex(selSector) >= 0) {
    const int seed = ItemSeedInfo::SectorSeed(selSector);
    // A negative seed has no entry in listFortuneWheel, so it must not be used as an index; the
    // null prize leads to the nothing-to-win branch.
    const UserHave* prize = seed >= 0 ? &ItemSeedInfo::listFortuneWheel[static_cast<size_t>(seed)] : nullptr;
    XMLManager* xml = XMLManager::Instance();
    if (!prize || (xml && xml->CheckIsHave(prize->seqName, prize->itemSeq))) {
      // Nothing left to win here: never a second record of an owned item.
      if (alertView) alertView->Alert(FixedText::Get(StringInfo::WheelNothingToWin, StringInfo::WheelNothingToWin_Key));
      if (AudioManager* audio = AudioManager::Inst()) audio->PlaySFX("gaining-bonus-points-cut2", false);
      show = false;
    } else {
      seqName = prize->seqName;
      seq = prize->itemSeq;
      Log::Info("아이템 획득! " + seqName + " " + seq);
      show = GetItem();
      if (show) {
        ShowItemPopup(Localization::Get(StringInfo::ITEM) + " " + Localization::Get(StringInfo::GET_IT), seq, kItemPop);
        if (itemGetPopup) itemGetPopup->SetOnClickAction(nullptr, true);
      }
    }
  } else {
    ShowItemPopup(Localization::Get(StringInfo::WheelMiss), "coin_01", kCoinBurst);
    if (itemGetPopup) {
      itemGetPopup->SetOnClickAction(
          [] {
            if (AudioManager* audio = AudioManager::Inst()) audio->PlaySFX("gaining-bonus-points-cut2", false);
          },
          true);
    }
  }
  // Reached on every outcome, so a miss, an owned item or a failed save also costs the player the
  // wait.
  InitCooldownStart();
  // New seeds come only after the last use of prize, which points into the list, and before
  // SetZeroItem, which paints from them.
  ItemSeedInfo::SetRandomWheelSeed();
  SetZeroItem();
  // Activated last, when its text, picture and click action are set; it is not activated when
  // nothing was granted.
  if (show && itemGetPopup) itemGetPopup->GetGameObject()->SetActive(true);
}

void FortuneWheelView::ShowItemPopup(const std::string& text, const std::string& sprite, int effect) {
  if (ItemGetPopupUI* popup = itemGetPopup.Get()) popup->SetStartReward(text, sprite, effect);
}

void FortuneWheelView::SetZeroItem() {
  isAllItemHave = false;
  for (int seed : ItemSeedInfo::nowSeeds) {
    // One -1 is enough to set the flag, even when other seeds still name an item.
    if (seed == -1) isAllItemHave = true;
  }
  for (int sector = 0; sector < ItemSeedInfo::All_SECTOR_COUNT; ++sector) {
    const auto s = static_cast<size_t>(sector);
    // A list shorter than the sector count leaves its missing sectors unpainted instead of being
    // read past its end.
    Image* item = s < sectorItemObj.size() ? sectorItemObj[s].Get() : nullptr;
    GameObject* miss = s < sectorFailureObj.size() ? sectorFailureObj[s].Get() : nullptr;
    const int seed = ItemSeedInfo::SectorSeed(sector);
    const bool showsItem = seed >= 0;
    if (item) {
      item->GetGameObject()->SetActive(showsItem);
      if (showsItem) {
        const std::string& name = ItemSeedInfo::listFortuneWheel[static_cast<size_t>(seed)].itemSeq;
        item->sprite = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, name);
        if (wheelController && wheelController->debug) {
          Log::Info(std::to_string(sector) + "번 아이템 이미지 보이기 " + std::to_string(seed) + " " + name);
        }
      }
    }
    // The opposite of the item picture, so a sector with both pictures shows exactly one.
    if (miss) miss->SetActive(!showsItem);
  }
  AlertAllItemHave();
}

void FortuneWheelView::AlertAllItemHave() {
  const bool broken = wheelController && wheelController->weightsBroken;
  if (isAllItemHave && alertView) {
    alertView->Alert(FixedText::Get(StringInfo::WheelAllHave, StringInfo::WheelAllHave_Key));
  }
  // Evaluated on each repaint, so the button becomes usable again once neither condition holds.
  if (spinButton) spinButton->SetCanWheel(!isAllItemHave && !broken);
}

void FortuneWheelView::DisMiss() {
  if (TweenUtil::isTweening) return;
  // Closing during a spin cancels it and ends the cool-down; closing after a result leaves the
  // cool-down running.
  if (wheelController && wheelController->isSpin) {
    wheelController->CancelSpin();
    InitCooldownEnd();
  }
  if (AudioManager* audio = AudioManager::Inst()) audio->StopAllSFX();
  // The same number that the miss popup was given, so its coins do not outlive the panel.
  if (InGameManager* game = InGameManager::Instance) game->EndEffect(kCoinBurst);
  if (goFortuneWheelPanel) goFortuneWheelPanel->SetActive(false);
}

}  // namespace meow
