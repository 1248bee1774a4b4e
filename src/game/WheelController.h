#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Sector.h"

namespace meow {

class AudioSource;
class FortuneWheelView;

// The wheel's rules around its reel: the advert gate, the weighted choice of
// the sector to stop on, the spin and the hand-over of the result.
class WheelController : public Behaviour {
 public:
  static constexpr float kReelRest = 22;  // degrees: sector 0 under the pointer
  static constexpr float kSectorDegrees = 45;
  static constexpr int kTurns = 5;

  Ref<FortuneWheelView> fortuneWheelView;
  Ref<Transform> reel;
  bool isSpin = false;
  std::vector<int> percentage;
  std::vector<int> initPercentage;
  std::vector<int> sailerPercentage;
  int rand = 0;
  int nextSector = 0;
  int currSector = 0;
  std::vector<Sector> sectors;
  float spinSeconds = 4;
  bool debug = false;
  // Set when the weights cannot draw over the pool; the wheel stays blocked.
  bool weightsBroken = false;

  // Saves the scene weights and checks them against the pool.
  void SetUp();
  void ResetReel();
  void StartSpin();
  // Spins to a sector (the advert's reward).
  void SpinTo(int sector);
  void CancelSpin();
  void CheckResult();
  static float SectorAngle(int sector) { return kReelRest + kSectorDegrees * static_cast<float>(sector); }

 protected:
  void Update() override;
  // A panel hidden mid-spin (the back key) grants nothing and leaves the wheel free.
  void OnDisable() override;

 private:

  float spinFrom_ = 0;
  float spinTo_ = 0;
  float spinElapsed_ = 0;
  Ref<AudioSource> spinSound_;
};

}  // namespace meow
