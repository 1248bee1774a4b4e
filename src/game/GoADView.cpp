/*
 * Offers one store bundle in a panel: PopupGoADPanel opens it, SetStoreUI settles which bundle,
 * and InitBundleButton fills in picture, name and price from BundleTable and the XML store. If no
 * valid bundle results, the panel is closed again and shownBundle keeps its last value. Both
 * button handlers do nothing while TweenUtil::isTweening is set.
 */
#include "game/GoADView.h"

#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Log.h"
#include "game/BundleTable.h"
#include "game/Random.h"
#include "ui/TweenUtil.h"

namespace meow {

void GoADView::OnEnable() {
  Transform* window = popupWindow ? popupWindow.Get() : GetTransform();
  TweenUtil::DoPopupOpen(kOpenFrom, 1, kOpenTime, window);
}

void GoADView::PopupGoADPanel(bool isRand, int bundleNum) {
  if (goADPanel) goADPanel->SetActive(true);
  SetStoreUI(isRand, bundleNum);
}

void GoADView::SetStoreUI(bool isRand, int bundleNum) {
  const int count = BundleTable::Count();
  if (count <= 0) {
    Log::Error("GoADView: no bundle to offer");
    if (goADPanel) goADPanel->SetActive(false);
    return;
  }
  if (isRand || bundleNum == -1) bundleNum = Random::Range(0, count);
  // A random pick goes through the same range check as a given number. With three bundles, a given
  // 0 to 2 passes and 3 or -2 closes the panel, while -1 has already been turned into a random
  // pick.
  if (bundleNum < 0 || bundleNum >= count) {
    Log::Error("GoADView: no bundle " + std::to_string(bundleNum));
    if (goADPanel) goADPanel->SetActive(false);
    return;
  }
  InitBundleButton(BundleTable::Name(bundleNum), bundleNum);
}

void GoADView::InitBundleButton(const std::string& bundleName, int bundleSeq) {
  shownBundle = bundleSeq;
  if (goStorePopupImg) goStorePopupImg->sprite = BundleTable::Picture(bundleSeq);
  BundleTable::ShowName(bundleSeq, bundleName, sideContextText.Get(), bottomContextText.Get());
  XMLManager* xml = XMLManager::Instance();
  if (priceText) priceText->SetText(std::to_string(xml ? xml->LoadBundleCoin(bundleSeq) : 0));
  if (goldText) {
    goldText->SetText(std::string(StringInfo::StoreGold));
    goldText->fontSize = kGoldFontSize;
  }
}

void GoADView::OnGoStoreButtonClick() {
  if (TweenUtil::isTweening) return;
  if (StorePanel) StorePanel->SetActive(true);
  if (goADPanel) goADPanel->SetActive(false);
}

void GoADView::DisMiss() {
  if (TweenUtil::isTweening) return;
  if (goADPanel) goADPanel->SetActive(false);
}

}  // namespace meow
