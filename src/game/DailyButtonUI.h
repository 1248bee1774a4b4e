/*
 * Holds the widgets and state of one day cell, which DailyRewardView fills in each time it shows
 * the popup.
 */
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace meow {

// One day cell of the attendance popup.
class DailyButtonUI : public Behaviour {
 public:
  Ref<Button> thisButton;
  Ref<Image> thisImage;
  Ref<GameObject> checkObj;
  Ref<Image> rewardImage;
  Ref<Text> dayText;
  Ref<Text> coinText;
  // True only for the cell of the current day's row.
  bool canReward = false;
  // Counted from 1, unlike the cell's index in the popup's list.
  int Day = 0;

  void SetCheckObj(bool check);
  void SetThisButtonColor(Color color);
  void SetRewardImage(std::shared_ptr<Sprite> sprite);
};

}  // namespace meow
