#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace meow {

class AlertView;
class IntroCanvas;

// The intro screen's manager: hosts the sign-in messages while the intro
// screen is shown.
class IntroManager : public Behaviour {
 public:
  static IntroManager* Instance;

  Ref<IntroCanvas> introCanvas;
  Ref<AlertView> alertView;

  // After 0.1 seconds, `text` as a plain alert.
  void WaitAlert(std::string text);
  // A message waiting for its alert, or shown and not yet closed.
  bool MessageShowing() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine CoWaitAlert(std::string text);
  bool owner_ = false;
  bool alertWaiting_ = false;
};

}  // namespace meow
