/*
 * Holds a group's level and turns it into a linear factor.
 */
#include "audio/AudioMixerGroup.h"

#include <cmath>

namespace meow {

namespace {
constexpr float kSilentDecibels = -80;
}

AudioMixerGroup::AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer)
    : name_(std::move(name)), mixer_(std::move(mixer)) {}

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
  // Unchanged levels fire no event; NaN and infinity keep the old level.
  if (!std::isfinite(decibels) || decibels == volumeDb_) return;
  volumeDb_ = decibels;
  changed_.Invoke();
}

float AudioMixerGroup::Gain() const {
  if (volumeDb_ <= kSilentDecibels) return 0;
  // For example, -20 dB gives 10^-1 = 0.1.
  return std::pow(10.0f, volumeDb_ / 20.0f);
}

}  // namespace meow
