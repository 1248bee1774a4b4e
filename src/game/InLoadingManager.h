#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace meow {

// The loading screen: reloads every document after a cloud restore, then
// returns to the screen recorded in InGameManager::loadingPrevScene.
class InLoadingManager : public Behaviour {
 public:
  void SetStart();

 protected:
  void Start() override { SetStart(); }

 private:
  Routine CoReload();
  RoutineHandle reload_;
};

}  // namespace meow
