/*
 * Fills the store panel whenever the component is enabled and keeps the bundle buttons in display
 * order. OnEnable starts the popup animation, has InitItem clear and rebuild the list, then
 * scrolls it to the top. InitItem reads the values of every catalog index from XMLManager and
 * passes them to CreateBundle, which instantiates and fills one button. Open and DisMiss only
 * switch the panel on and off, and both do nothing while a tween runs.
 */
#include "game/StoreView.h"

#include <algorithm>

#include "data/XMLManager.h"
#include "engine/base/Localization.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Canvas.h"
#include "game/BundleTable.h"
#include "game/StoreBundleButtonUI.h"
#include "ui/TweenUtil.h"

namespace meow {

void StoreView::Awake() {
  if (storeTxt) storeTxt->SetText(Localization::Get(kTitleKey));
}

void StoreView::OnEnable() {
  Transform* window = popupWindow ? popupWindow.Get() : GetTransform();
  TweenUtil::DoPopupOpen(kOpenFrom, 1, kOpenTime, window);
  InitItem();
  if (ScrollRect* scroll = scrollRect.Get()) {
    // The rows have just been replaced, so the layout is brought up to date first; otherwise the
    // position would be applied to the old content height.
    Canvas::ForceUpdateCanvases();
    scroll->SetVerticalNormalizedPosition(1);
  }
}

void StoreView::Open() {
  if (TweenUtil::isTweening) return;
  if (goStorePanel) goStorePanel->SetActive(true);
}

void StoreView::InitItem() {
  GameObject* list = contents.Get();
  XMLManager* xml = XMLManager::Instance();
  if (!list || !xml) return;
  // Each child is detached before it is destroyed because the loop ends on ChildCount, which a
  // deferred destroy would not lower in time.
  while (list->ChildCount() > 0) {
    GameObject* old = list->Child(list->ChildCount() - 1);
    old->GetTransform()->SetParent(nullptr, false);
    GameObject::Destroy(old);
  }
  const std::vector<int> bought = xml->LoadStoreBundleList();
  std::vector<StoreBundleButtonUI*> boughtButtons;
  const int count = BundleTable::Count();
  for (int i = 0; i < count; ++i) {
    StoreBundleButtonUI* button =
        CreateBundle(i, xml->LoadBundleCoin(i), xml->LoadBundleCash(i), xml->LoadBundleProductId(i),
                     xml->LoadAllBundleItem(i), xml->LoadBundleRmWaterMark(i), xml->LoadBundleRmAd(i));
    if (!button) continue;
    button->SetDeem(false);
    if (std::find(bought.begin(), bought.end(), i) != bought.end()) boughtButtons.push_back(button);
  }
  // Bought buttons move only after the whole list exists, which keeps catalog order among them:
  // with bundles 0 to 3 and 1 bought, the list reads 0, 2, 3, 1.
  for (StoreBundleButtonUI* button : boughtButtons) {
    button->GetTransform()->SetAsLastSibling();
    button->SetDeem(true);
  }
}

StoreBundleButtonUI* StoreView::CreateBundle(int i, int coin, int cash, const std::string& productId,
                                             std::vector<UserHave> userHavelist, bool isRMWaterMark, bool isRM_AD) {
  GameObject* made = Prefab::Instantiate(bundleButtonTemplate, contents ? contents->GetTransform() : nullptr);
  if (!made) return nullptr;
  made->SetName("Bundle" + std::to_string(i));
  auto* button = made->GetComponent<StoreBundleButtonUI>();
  if (!button) return nullptr;
  Bundle bundle;
  bundle.bundleSeq = i;
  bundle.coin = coin;
  bundle.cash = cash;
  bundle.productId = productId;
  bundle.rmWaterMark = isRMWaterMark;
  bundle.rmAD = isRM_AD;
  bundle.listBundleItem = std::move(userHavelist);
  button->SetListBundleItem(std::move(bundle));
  button->storeView = this;
  button->alertView = alertView;
  button->sAlertView = sAlertView;
  return button;
}

void StoreView::DisMiss() {
  if (TweenUtil::isTweening) return;
  if (goStorePanel) goStorePanel->SetActive(false);
}

}  // namespace meow
