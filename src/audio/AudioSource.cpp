/*
 * Combines a voice's own volume with its mixer group's gain and reapplies the product whenever
 * either changes.
 */
#include "audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace meow {

AudioSource::~AudioSource() { Unsubscribe(); }

void AudioSource::SetVolume(float volume) {
  // NaN and infinity become silence.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  ApplyVolume();
}

void AudioSource::SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) {
  // Must run before group_ is replaced, because the listener is removed from the old group.
  Unsubscribe();
  group_ = std::move(group);
  if (group_) groupListener_ = group_->Changed().AddListener([this] { ApplyVolume(); });
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  const float gain = group_ ? group_->Gain() : 1.0f;
  voice_.SetVolume(std::min(1.0f, volume_ * gain));
}

void AudioSource::Unsubscribe() {
  if (group_ && groupListener_ != 0) group_->Changed().RemoveListener(groupListener_);
  groupListener_ = 0;
}

}  // namespace meow
