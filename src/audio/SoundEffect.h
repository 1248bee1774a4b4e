#pragma once

#include <functional>
#include <string>

#include "audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace meow {

// One short-lived effect voice ("TempAudio"), counted down and retired by the
// audio manager.
class SoundEffect : public Component {
 public:
  AudioSource* Source() const { return audioSource.Get(); }
  // Name of the clip, empty without one.
  std::string Name() const;
  float Length() const;
  float PlaybackPosition() const;
  float NormalisedTime() const { return duration > 0 ? time / duration : 0; }

  Ref<AudioSource> audioSource;
  float originalVolume = 1;  // relative volume it was started with
  float duration = 0;        // seconds it should sound
  float time = 0;            // seconds left; +infinity for endless
  std::function<void()> callback;  // run when retired
  bool singleton = false;
};

}  // namespace meow
