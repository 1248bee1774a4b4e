#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AlertView.h"
#include "ui/SAlertViewUI.h"

namespace meow {

class FortuneWheelButtonUI;
class ItemGetPopupUI;
class SpinButton;
class WheelController;

// The fortune wheel panel: the items on show, the cool-down, the result
// (a won item becomes owned at once) and closing.
class FortuneWheelView : public Behaviour {
 public:
  static constexpr float kOpenFrom = 30.0f / 82.0f;
  static constexpr float kOpenTime = 0.4f;

  Ref<GameObject> goFortuneWheelPanel;
  Ref<WheelController> wheelController;
  std::vector<Ref<Image>> sectorItemObj;     // per sector, its item picture
  std::vector<Ref<GameObject>> sectorFailureObj;  // per sector, its miss picture
  Ref<SpinButton> spinButton;
  Ref<Image> coolDownImg;
  Ref<Text> coolDownText;
  Ref<FortuneWheelButtonUI> fortunewheelButtonUI;
  Ref<ItemGetPopupUI> itemGetPopup;
  Ref<AlertView> alertView;
  Ref<SAlertViewUI> sAlertView;
  Ref<Transform> wheelWindow;  // what the opening animation scales
  int coin = 0;
  int adVal = 1;
  std::string seqName;
  std::string seq;
  bool isAllItemHave = false;

  void InitCooldownStart();
  void InitCooldownEnd();
  void SetWheelInteractable();
  void AlertCooldown();
  void SetCoin(int coins) { coin = coins * adVal; }
  void GetCoin();
  // Grants the last won item; false (the player told) when it was not saved.
  bool GetItem();
  void GetSectorAndGetSelItem(int selSector);
  void SetZeroItem();
  void DisMiss();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void AlertAllItemHave();
  void ShowItemPopup(const std::string& text, const std::string& sprite, int effect);

  bool shownOnce_ = false;
};

}  // namespace meow
