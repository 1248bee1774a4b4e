#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace meow {

struct DesktopAdCore;
class GameObject;

// The full-screen card of a shown desktop advert: a countdown and a close
// button. A rewarded advert earns its reward when the countdown runs out;
// closing earlier earns nothing. Like an advert SDK's own screen it takes the
// back key while shown: a press closes it as the button would.
class DesktopAdCard : public Behaviour {
 public:
  static constexpr const char* kObjectName = "DesktopAdCard";

  static DesktopAdCard* Open(std::shared_ptr<DesktopAdCore> core);

  bool RewardEarned() const { return rewardEarned_; }
  void Close();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowCountdown();

  std::shared_ptr<DesktopAdCore> core_;
  double secondsLeft_ = 0;
  bool rewardEarned_ = false;
  bool closed_ = false;
  int backHandler_ = 0;
  Ref<GameObject> label_;
};

}  // namespace meow
