/*
 * Shows one store bundle and grants its contents when bought. A tap runs through Purchase, which
 * stops a bundle already on the bought list, then ChargeCash and Purchased. Purchased saves the
 * flags and items first, records the bundle as bought only if those saves succeeded, and ends by
 * calling InitItem on the store view.
 */
#include "game/StoreBundleButtonUI.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "data/ItemGetRoot.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "game/BundleTable.h"
#include "game/InGameManager.h"
#include "game/StoreView.h"
#include "ui/TweenUtil.h"

namespace meow {

void StoreBundleButtonUI::Start() {
  InitBundleButton();
  const std::string& language = Localization::Language();
  // Both labels get the same size: 40 for Japanese and English, 48 for other languages.
  const int size = language == "Japanese" || language == "English" ? kLatinFontSize : kFontSize;
  for (Text* label : {sideContextText.Get(), bottomContextText.Get()}) {
    if (label) label->fontSize = static_cast<float>(size);
  }
}

void StoreBundleButtonUI::InitBundleButton() {
  const int seq = bundle.bundleSeq;
  if (bundleImage) bundleImage->sprite = BundleTable::Picture(seq);
  BundleTable::ShowName(seq, BundleTable::Name(seq), sideContextText.Get(), bottomContextText.Get());
  if (priceText) priceText->SetText(std::to_string(bundle.coin));
  if (goldText) goldText->SetText(Localization::Get(StringInfo::Cash));
}

void StoreBundleButtonUI::SetDeem(bool on) {
  if (deemObj) deemObj->SetActive(on);
  if (button) button->SetInteractable(!on);
}

void StoreBundleButtonUI::OnBundleButtonClick() {
  if (TweenUtil::isTweening) return;
  Purchase();
}

void StoreBundleButtonUI::Purchase() {
  XMLManager* xml = XMLManager::Instance();
  if (!xml) return;
  // The bought list is loaded anew for each purchase, so the check does not depend on the button
  // being dimmed.
  const std::vector<int> bought = xml->LoadStoreBundleList();
  if (std::find(bought.begin(), bought.end(), bundle.bundleSeq) != bought.end()) return;
  ChargeCash();
}

void StoreBundleButtonUI::ChargeCash() {
  Log::Info("현금구매");
  Purchased();
}

void StoreBundleButtonUI::Purchased() {
  XMLManager* xml = XMLManager::Instance();
  InGameManager* game = InGameManager::Instance;
  if (!xml || !game) return;
  bool saved = true;
  // The save call stands left of &&, so it runs even after an earlier failure; once false, saved
  // stays false.
  if (bundle.rmWaterMark) saved = xml->SaveUserHave_RmWaterMark(true) && saved;
  if (bundle.rmAD) {
    saved = xml->SaveUserHave_RmAD(true) && saved;
    if (AdsManager* ads = AdsManager::Instance) ads->RefreshBanner();
  }
  bool granted = false;
  for (const UserHave& item : bundle.listBundleItem) {
    // Items already owned are skipped: of three items with one owned, two are added. granted notes
    // that AddItem was called, not that its save succeeded.
    if (!xml->CheckIsHave(item.seqName, item.itemSeq)) {
      saved = game->AddItem(item.seqName, item.itemSeq, ItemGetRoot::Store) && saved;
      granted = true;
    }
  }
  // Nothing new to grant: the items may be owned only in memory after a failed save; write them now.
  if (!granted && !bundle.listBundleItem.empty()) saved = xml->SaveUserHave() && saved;
  if (AudioManager* audio = AudioManager::Inst()) audio->PlaySFX("clearMission", false);
  game->RefreshGetItem();
  // A bundle whose grant did not reach the files stays on offer, so buying it again saves it.
  if (saved) saved = xml->SaveStoreBundleOne(bundle.bundleSeq);
  // Covers a failed grant as well as a failed write of the bundle record just above.
  if (!saved) {
    Log::Error("Store: bundle " + std::to_string(bundle.bundleSeq) + " could not be saved");
    if (alertView) alertView->Alert(Localization::Get(StringInfo::SaveFailed));
  }
  if (StoreView* view = storeView.Get()) view->InitItem();
}

bool StoreBundleButtonUI::ChargeCoin(int coins) {
  XMLManager* xml = XMLManager::Instance();
  // The comparison is strict: with 300 coins a price of 300 is charged, while 301 returns true.
  if (!xml || xml->LoadUserCoins(0) < coins) return true;
  if (InGameManager* game = InGameManager::Instance) game->ReduceCoins(coins);
  return false;
}

}  // namespace meow
