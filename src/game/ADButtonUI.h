#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/GoADView.h"
#include "game/ItemGetPopupUI.h"
#include "ui/SAlertViewUI.h"

namespace meow {

// The advert coin button (watch an advert, receive 200 coins) and the bundle
// offer button beside it.
class ADButtonUI : public Behaviour {
 public:
  Ref<GoADView> goADView;
  Ref<ItemGetPopupUI> itemGetPopupUI;
  Ref<SAlertViewUI> sAlertView;

  void OnADButtonClick();
  void OnADViewButtonClick();

 private:
  void ShowCoinPopup();
};

}  // namespace meow
