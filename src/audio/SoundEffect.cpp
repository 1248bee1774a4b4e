/*
 * Reads clip and playback details through the source reference, giving an empty name or zero when
 * the source or clip is gone.
 */
#include "audio/SoundEffect.h"

namespace meow {

std::string SoundEffect::Name() const {
  AudioSource* source = Source();
  return source && source->Clip() ? source->Clip()->Name() : std::string();
}

float SoundEffect::Length() const {
  AudioSource* source = Source();
  return source && source->Clip() ? source->Clip()->Length() : 0;
}

float SoundEffect::PlaybackPosition() const {
  AudioSource* source = Source();
  return source ? source->Time() : 0;
}

}  // namespace meow
