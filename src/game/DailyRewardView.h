#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/DailyButtonUI.h"
#include "ui/SAlertViewUI.h"

namespace meow {

// The attendance popup: on the first main screen of a new day, seven day
// cells (row = day count mod 7, earlier days ticked), "take" pays that day's
// coins and "take double" twice as many after an advert. A taken day is
// recorded in the user file; closing or taking ends the check for this run.
class DailyRewardView : public Behaviour {
 public:
  static constexpr float kOpenFrom = 0.2f;
  static constexpr float kOpenTime = 0.4f;

  Ref<GameObject> goDailyPanel;
  Ref<Transform> popupWindow;
  std::vector<Ref<DailyButtonUI>> dailyButtons;
  Ref<Text> titleText;
  Ref<Text> takeButtonText;
  Ref<Text> doubleButtonText;
  Ref<SAlertViewUI> sAlertView;
  Ref<Transform> coinStartPos;

  // The main screen's daily check: shows the popup when it is due.
  void CheckCoSetDaily();
  // The reward button: the popup again while today's reward is not taken.
  void OnRewardButtonClick();
  // The day count's cell (0 to 6).
  static int Row(int dayCount) { return ((dayCount % 7) + 7) % 7; }
  static int Reward(int dayCount);
  void OnTakeClick();
  void OnTakeDoubleClick();
  void DisMiss();

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool Due() const;
  void Show();
  void Pay(int coins);
};

}  // namespace meow
