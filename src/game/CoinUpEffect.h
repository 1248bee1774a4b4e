#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/EffectStartPoint.h"

namespace meow {

// Coins popping around the effect's position, one every endTime / coinCount
// seconds while shown; then the effect hides, which destroys it.
class CoinUpEffect : public Behaviour, public EffectStartPoint {
 public:
  static constexpr const char* kTrigger = "trigger";

  std::string coinObj;  // the coin template; its UIAnimator plays "trigger"
  Ref<Transform> popRoot;  // where the coins pop (inside the effect's canvas); else the effect itself
  int coinCount = 1;
  float endTime = 1;

  // Moves the pop (and the coins made so far) to a world point.
  void SetStartPosition(Vec3 position) override;
  int Waves() const { return coinCount > 0 ? coinCount : 1; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine CoPop();
  Transform* PopRoot() { return popRoot ? popRoot.Get() : GetTransform(); }
};

}  // namespace meow
