/*
 * Runs the rewarded advert from click to coin flight and opens the bundle offer. The advert
 * callback adds the coins first and only then opens the reward popup, whose click action starts
 * the flight. Callbacks hold Refs, since the button or popup may be destroyed before they run.
 */
#include "game/ADButtonUI.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "engine/base/Localization.h"
#include "game/InGameManager.h"

namespace meow {
namespace {

constexpr int kCoinFlight = 3;
constexpr int kCoinBurst = 5;

}  // namespace

void ADButtonUI::OnADButtonClick() {
  AdsManager* ads = AdsManager::Instance;
  if (!ads) return;
  Ref<ADButtonUI> self(this);
  ads->WatchVideoWithGetItem([self](AdsCallbackState state) {
    if (!self) return;
    // Loading only informs the player; the same callback pays if it is called again with Success.
    if (state == AdsCallbackState::Loading) {
      if (self->sAlertView) self->sAlertView->SAlert(Localization::Get(StringInfo::ADLoadAd));
      return;
    }
    if (state != AdsCallbackState::Success) return;
    // The coins are earned with the advert, whatever happens to the popup.
    InGameManager* game = InGameManager::Instance;
    // A missing game manager and a failed AddCoins are reported alike, and neither opens the
    // popup.
    if (!game || !game->AddCoins(ObjectInfo::AD_REWARD)) {
      if (self->sAlertView) self->sAlertView->SAlert(Localization::Get(StringInfo::SaveFailed));
      return;
    }
    self->ShowCoinPopup();
  });
}

void ADButtonUI::ShowCoinPopup() {
  // Without a popup the method just returns; the coins were already added by the caller.
  ItemGetPopupUI* popup = itemGetPopupUI.Get();
  if (!popup) return;
  Ref<ItemGetPopupUI> target(popup);
  popup->SetStartReward(std::to_string(ObjectInfo::AD_REWARD) + " " + Localization::Get(StringInfo::COIN) + " " +
                            Localization::Get(StringInfo::GET_IT),
                        "coin_big", kCoinBurst);
  popup->SetOnClickAction(
      [target] {
        if (AudioManager* audio = AudioManager::Inst()) audio->PlaySFX("gaining-bonus-points-cut2", false);
        // The start point is read at click time, from the popup as it then stands.
        if (InGameManager* game = InGameManager::Instance; game && target) {
          game->StartEffect(kCoinFlight, target->CoinStartWorld());
        }
      },
      true);
  // Shown last, once its text and click action are in place.
  popup->GetGameObject()->SetActive(true);
}

void ADButtonUI::OnADViewButtonClick() {
  if (goADView) goADView->PopupGoADPanel(true, -1);
}

}  // namespace meow
