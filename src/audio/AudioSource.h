#pragma once

#include <memory>

#include "audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioVoice.h"

namespace meow {

// A component that plays one clip on its own platform voice, optionally routed
// through a mixer group whose level scales the voice's volume.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  void SetClip(std::shared_ptr<AudioClip> clip) { voice_.SetClip(std::move(clip)); }
  const std::shared_ptr<AudioClip>& Clip() const { return voice_.Clip(); }

  void Play() { voice_.Play(); }
  void Pause() { voice_.Pause(); }
  void UnPause() { voice_.UnPause(); }
  void Stop() { voice_.Stop(); }
  bool IsPlaying() const { return voice_.IsPlaying(); }
  bool IsPaused() const { return voice_.IsPaused(); }

  void SetLoop(bool loop) { voice_.SetLoop(loop); }
  bool Loop() const { return voice_.Loop(); }
  void SetPitch(float pitch) { voice_.SetPitch(pitch); }
  float Pitch() const { return voice_.Pitch(); }
  void SetMute(bool mute) { voice_.SetMute(mute); }
  bool Mute() const { return voice_.Mute(); }
  float Time() const { return voice_.Time(); }
  void SetTime(float seconds) { voice_.SetTime(seconds); }

  // The voice's own volume, 0..1, before the mixer group.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  // What reaches the output: volume × the group's gain, at most 1.
  float OutputVolume() const { return voice_.Volume(); }

  void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group);
  const std::shared_ptr<AudioMixerGroup>& OutputGroup() const { return group_; }

 private:
  void ApplyVolume();
  void Unsubscribe();

  AudioVoice voice_;
  float volume_ = 1;
  std::shared_ptr<AudioMixerGroup> group_;
  int groupListener_ = 0;
};

}  // namespace meow
