#pragma once

#include <string>
#include <vector>

#include "data/UserHave.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/AlertView.h"
#include "ui/SAlertViewUI.h"

namespace meow {

class StoreBundleButtonUI;

// The store: a scrolling list of bundles, unbought ones first in catalog
// order, bought ones dimmed at the end. Rebuilt each time it opens.
class StoreView : public Behaviour {
 public:
  static constexpr float kOpenFrom = 0.2f;
  static constexpr float kOpenTime = 0.4f;

  Ref<GameObject> goStorePanel;
  Ref<GameObject> contents;
  std::string bundleButtonTemplate = "StoreBundleButton";
  Ref<Text> storeTxt;
  Ref<ScrollRect> scrollRect;
  Ref<AlertView> alertView;
  Ref<SAlertViewUI> sAlertView;
  Ref<Transform> popupWindow;  // what the opening animation scales

  // The store button: shows the panel.
  void Open();
  void InitItem();
  StoreBundleButtonUI* CreateBundle(int i, int coin, int cash, const std::string& productId,
                                    std::vector<UserHave> userHavelist, bool isRMWaterMark, bool isRM_AD);
  void DisMiss();
  void InitStoreUI() {}

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  static constexpr const char* kTitleKey = "UI.Store";
};

}  // namespace meow
