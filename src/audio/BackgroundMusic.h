#pragma once

#include <memory>

#include "audio/MusicTransition.h"
#include "engine/platform/AudioClip.h"

namespace meow {

// The music now playing and the change-over in progress, if any.
struct BackgroundMusic {
  std::shared_ptr<AudioClip> CurrentClip;
  std::shared_ptr<AudioClip> NextClip;  // null when no change-over runs
  meow::MusicTransition MusicTransition = meow::MusicTransition::Swift;
  float TransitionDuration = 0;  // seconds
};

}  // namespace meow
