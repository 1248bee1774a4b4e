#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/EffectStartPoint.h"

namespace meow {

// The coin flight: waves of three coins thrown from a start point to the coin
// icon of the screen, each moving there and fading in half a second. The
// effect destroys itself 0.7 s after the last wave.
class CoinTween : public Behaviour, public EffectStartPoint {
 public:
  static constexpr int kCoinsPerWave = 3;
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr float kLingerSeconds = 0.7f;

  std::string coin;  // the coin template
  Ref<Transform> coinLayer;  // the effect's own canvas the coins are drawn in
  Vec3 startPos;  // world point
  Vec3 target;  // screen point
  int coinCount = 1;
  float endTime = 1;
  Ref<Transform> coinImage;

  void SetStartPosition(Vec3 position) override { startPos = position; }
  // Waves actually thrown: at least one, whatever the template says.
  int Waves() const { return coinCount > 0 ? coinCount : 1; }

 protected:
  void Start() override;

 private:
  Routine CoFly();
  void ThrowCoin(Vec3 start, float worldUnit);
};

}  // namespace meow
