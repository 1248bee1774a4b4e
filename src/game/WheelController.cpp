/*
 * Carries a wheel spin from the advert request to its result. StartSpin requests a video, and on
 * success its callback draws a sector through WheelWeights and gives it to SpinTo, which fixes the
 * start and end angles. Update turns the reel each frame until the time is up, then CheckResult
 * hands coins and sector to FortuneWheelView. SetUp has to come before the first spin, since the
 * draw works from initPercentage.
 */
#include "game/WheelController.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "audio/AudioSource.h"
#include "data/StringInfo.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "game/FortuneWheelView.h"
#include "game/ItemSeedInfo.h"
#include "game/Random.h"
#include "game/WheelCooldown.h"
#include "game/WheelWeights.h"

namespace meow {
namespace {

// Fast at first, then slowing to a stop: at t = 0.5 the result is 1 - 0.0625 = 0.9375 of the way.
float EaseOutQuart(float t) { return 1 - std::pow(1 - t, 4.0f); }

}  // namespace

void WheelController::SetUp() {
  // Copied only while empty, because StartSpin later overwrites percentage with running totals,
  // and copying those on a second SetUp would distort the weights.
  if (initPercentage.empty()) initPercentage = percentage;
  const auto fault = WheelWeights::Check(initPercentage, sailerPercentage, ItemSeedInfo::listFortuneWheel.size());
  weightsBroken = fault.has_value();
  if (fault) Log::Error("FortuneWheel: " + *fault + "; the wheel is blocked");
}

void WheelController::ResetReel() {
  currSector = 0;
  if (reel) reel->SetLocalRotation(Quaternion::Euler({0, 0, kReelRest}));
}

void WheelController::StartSpin() {
  if (isSpin) return;
  AdsManager* ads = AdsManager::Instance;
  if (!ads) return;
  // The callback may run after this controller is gone, so it holds a Ref it can test instead of a
  // bare this.
  Ref<WheelController> self(this);
  ads->WatchVideoWithRoulette([self](AdsCallbackState state) {
    if (!self) return;
    FortuneWheelView* view = self->fortuneWheelView.Get();
    if (state == AdsCallbackState::Loading) {
      if (view && view->sAlertView) view->sAlertView->SAlert(Localization::Get(StringInfo::ADLoadAd));
      return;
    }
    // isSpin is tested again because another spin may have begun while the advert was pending.
    if (state != AdsCallbackState::Success || self->isSpin) return;
    const std::vector<int> cumulative =
        WheelWeights::Cumulative(self->initPercentage, self->sailerPercentage, ItemSeedInfo::nowSeeds);
    if (cumulative.empty() || cumulative.back() <= 0) {
      Log::Error("FortuneWheel: the weights of the sectors on show add up to 0; the wheel is blocked");
      self->weightsBroken = true;
      if (view) view->SetZeroItem();
      return;
    }
    self->percentage = cumulative;
    self->rand = WheelWeights::Sector(cumulative, Random::Range(0, cumulative.back()));
    Log::Info("rand" + std::to_string(self->rand));
    self->SpinTo(self->rand);
  });
}

void WheelController::SpinTo(int sector) {
  nextSector = sector;
  const float now = reel ? reel->LocalRotation().ToEuler().z : kReelRest;
  spinFrom_ = now;
  // Forward (counter-clockwise) a few whole turns, ending on the sector.
  float target = SectorAngle(sector);
  while (target < now) target += 360;
  // Whole turns leave the stopping place unchanged. For sector 3 the angle is 22 + 135 = 157; a
  // reel at 202 raises it to 517, and five turns make 2317, which is 157 again after six full
  // circles.
  spinTo_ = target + 360.0f * kTurns;
  spinElapsed_ = 0;
  if (AudioManager* audio = AudioManager::Inst()) spinSound_ = audio->RepeatSFX("spin_sound", -1, false);
  isSpin = true;
}

void WheelController::CancelSpin() {
  if (!isSpin) return;
  isSpin = false;
  if (AudioSource* sound = spinSound_.Get()) sound->Stop();
}

void WheelController::OnDisable() {
  // Hiding an idle panel must not touch the cool-down, so End() is reached only when a spin was
  // really cut short.
  if (!isSpin) return;
  CancelSpin();
  WheelCooldown::End();
}

void WheelController::Update() {
  if (!isSpin) return;
  spinElapsed_ += Time::DeltaTime();
  // A duration of 0 or less finishes on the first frame without dividing by it. The cap at 1 makes
  // the last frame land exactly on spinTo_.
  const float t = spinSeconds > 0 ? std::min(spinElapsed_ / spinSeconds, 1.0f) : 1.0f;
  if (reel) reel->SetLocalRotation(Quaternion::Euler({0, 0, spinFrom_ + (spinTo_ - spinFrom_) * EaseOutQuart(t)}));
  if (t < 1) return;
  if (AudioSource* sound = spinSound_.Get()) sound->Stop();
  // currSector changes only on landing, so a cancelled spin leaves the previous value in place.
  currSector = nextSector;
  CheckResult();
}

void WheelController::CheckResult() {
  isSpin = false;
  const Sector sector = static_cast<size_t>(currSector) < sectors.size() ? sectors[static_cast<size_t>(currSector)]
                                                                         : Sector{};
  if (debug) {
    Log::Info("sectors " + std::to_string(sectors.size()) + " currSector " + std::to_string(currSector) + " " +
              sector.label + " Coins: " + std::to_string(sector.coins) + " ;IsBigWin: " + (sector.bigWin ? "True" : "False"));
  }
  FortuneWheelView* view = fortuneWheelView.Get();
  if (!view) return;
  view->SetCoin(sector.coins);
  view->GetSectorAndGetSelItem(currSector);
}

}  // namespace meow
