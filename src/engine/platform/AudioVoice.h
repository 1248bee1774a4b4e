#pragma once

#include <memory>

#include "engine/platform/AudioClip.h"

namespace meow {

// One playing sound: an OpenAL source, or a simulated one on the null output.
// Not positional: every voice plays straight to the output.
class AudioVoice {
 public:
  AudioVoice();
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  void SetClip(std::shared_ptr<AudioClip> clip);  // stops the voice
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

  void Play();     // from the set play position (0 after a stop or the end)
  void Pause();
  void UnPause();
  void Stop();
  bool IsPlaying() const;  // false when paused or stopped
  bool IsPaused() const { return state_ == State::Paused; }

  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  void SetVolume(float volume);  // 0..1
  float Volume() const { return volume_; }
  void SetPitch(float pitch);    // speed factor; kept within 0.01..3
  float Pitch() const { return pitch_; }
  void SetMute(bool mute);
  bool Mute() const { return mute_; }

  float Time() const;            // play position in seconds
  void SetTime(float seconds);

 private:
  friend class AudioDevice;
  enum class State { Stopped, Playing, Paused };

  void Advance(double seconds);  // null output only
  void AttachSource();           // (re)creates the OpenAL source on the current device
  void DetachSource();           // the device closes: keep state and position, drop the source
  bool Real() const;             // backed by a source of the open device
  void ApplyGain();
  void SyncState() const;        // picks up a real source that ran to its end

  std::shared_ptr<AudioClip> clip_;
  unsigned source_ = 0;
  uint64_t sourceDevice_ = 0;
  mutable State state_ = State::Stopped;
  mutable double position_ = 0;  // null output, or the pending start position
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
};

}  // namespace meow
