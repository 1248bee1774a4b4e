#pragma once

#include "data/Bundle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AlertView.h"
#include "ui/SAlertViewUI.h"

namespace meow {

class StoreView;

// One bundle of the store. Buying grants it at once (no payment step).
class StoreBundleButtonUI : public Behaviour {
 public:
  static constexpr int kLatinFontSize = 40;
  static constexpr int kFontSize = 48;

  Ref<StoreView> storeView;
  Ref<AlertView> alertView;
  Ref<SAlertViewUI> sAlertView;
  Ref<Image> bundleImage;
  Ref<Button> button;
  Ref<Text> sideContextText;
  Ref<Text> bottomContextText;
  Ref<Text> priceText;
  Ref<Text> goldText;
  Ref<GameObject> deemObj;
  Bundle bundle;

  void SetListBundleItem(Bundle value) { bundle = std::move(value); }
  void InitBundleButton();
  // Dimmed bundles are bought and cannot be tapped.
  void SetDeem(bool on);
  void OnBundleButtonClick();
  void Purchase();
  void ChargeCash();
  void Purchased();
  // True (and nothing changes) when the player has fewer than `coins` coins.
  bool ChargeCoin(int coins);

 protected:
  void Start() override;
};

}  // namespace meow
