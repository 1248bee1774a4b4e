#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace meow {

class AudioMixer;

// One channel strip of a mixer: voices routed to it are attenuated by its
// level in decibels.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer);

  const std::string& Name() const { return name_; }
  std::shared_ptr<AudioMixer> Mixer() const { return mixer_.lock(); }

  float VolumeDecibels() const { return volumeDb_; }
  void SetVolumeDecibels(float decibels);
  // Linear factor of the level; -80 dB and below is silence.
  float Gain() const;

  // Fires after the level changed.
  Event<>& Changed() { return changed_; }

 private:
  std::string name_;
  std::weak_ptr<AudioMixer> mixer_;
  float volumeDb_ = 0;
  Event<> changed_;
};

}  // namespace meow
