/*
 * SetTrigger saves the object's rest pose and the chosen state, Update computes each frame's pose
 * from that rest pose, and Restore puts it back when time runs out, the object is disabled or
 * another trigger starts. Since no frame builds on the previous one, rounding errors do not add
 * up.
 */
#include "ui/UIAnimator.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace meow {

void UIAnimator::SetTrigger(const std::string& name) {
  for (const State& state : states) {
    if (state.trigger != name) continue;
    // Keeps a half-played pose from being saved as the new rest pose.
    if (IsPlaying()) Restore();
    Transform* t = GetTransform();
    restScale_ = t->LocalScale();
    restAngles_ = t->LocalEulerAngles();
    playing_ = state;
    elapsed_ = 0;
    triggered.Invoke(name);
    return;
  }
}

void UIAnimator::Update() {
  if (!IsPlaying()) return;
  elapsed_ += Time::DeltaTime();
  const float duration = playing_->duration;
  // The negated comparison also catches a NaN duration, and a zero one ends here before the
  // division.
  if (!(duration > 0) || elapsed_ >= duration) {
    Restore();
    return;
  }
  // One smooth swell for a pulse, two dying swings for a wiggle.
  const float phase = elapsed_ / duration;
  Transform* t = GetTransform();
  if (playing_->motion == Motion::Pulse) {
    // With an amount of 0.12 the scale is 1 at the start, 1.12 at phase 0.5 and back to 1 at the
    // end.
    const float s = 1 + playing_->amount * std::sin(std::numbers::pi_v<float> * phase);
    t->SetLocalScale(Vec3{restScale_.x * s, restScale_.y * s, restScale_.z});
  } else {
    // The factor 4 gives two full swings. With 10 degrees, phase 0.125 yields 10 * 1 * 0.875 =
    // 8.75 degrees.
    const float angle = playing_->amount * std::sin(4 * std::numbers::pi_v<float> * phase) * (1 - phase);
    t->SetLocalEulerAngles(Vec3{restAngles_.x, restAngles_.y, restAngles_.z + angle});
  }
}

void UIAnimator::OnDisable() {
  if (IsPlaying()) Restore();
}

void UIAnimator::Restore() {
  Transform* t = GetTransform();
  if (playing_->motion == Motion::Pulse) {
    t->SetLocalScale(restScale_);
  } else {
    t->SetLocalEulerAngles(restAngles_);
  }
  playing_.reset();
}

}  // namespace meow
