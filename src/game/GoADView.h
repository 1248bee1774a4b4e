#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace meow {

// The bundle offer panel: one store bundle's picture, name and price, and a
// way to the store.
class GoADView : public Behaviour {
 public:
  static constexpr float kOpenFrom = 0.2f;
  static constexpr float kOpenTime = 0.4f;
  static constexpr int kGoldFontSize = 36;

  Ref<GameObject> goADPanel;
  Ref<GameObject> StorePanel;
  Ref<Image> goStorePopupImg;
  Ref<Text> bottomContextText;
  Ref<Text> sideContextText;
  Ref<Text> priceText;
  Ref<Text> goldText;
  Ref<Transform> popupWindow;  // what the opening animation scales

  // A random bundle when `isRand` is set or `bundleNum` is -1.
  void PopupGoADPanel(bool isRand, int bundleNum);
  void SetStoreUI(bool isRand, int bundleNum);
  void InitBundleButton(const std::string& bundleName, int bundleSeq);
  void OnGoStoreButtonClick();
  void DisMiss();

  int shownBundle = -1;

 protected:
  void OnEnable() override;
};

}  // namespace meow
