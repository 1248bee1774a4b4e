/*
 * Keeps a voice's clip, settings, state and position in its own members and mirrors them to an
 * OpenAL source while one exists. Play creates the source when a device is open; otherwise
 * AudioDevice::Advance moves the position. A source ends by itself, so queries call SyncState
 * first to bring state_ up to date. When the device closes, DetachSource copies the position back
 * and the voice continues without a source.
 */
#include "engine/platform/AudioVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/AudioDevice.h"

namespace meow {

AudioVoice::AudioVoice() { AudioDevice::Register(this); }

AudioVoice::~AudioVoice() {
  // The source goes before the clip member is released, so it no longer holds the clip's buffer if
  // the clip is destroyed with the voice.
  if (Real()) {
    alSourceStop(source_);
    alDeleteSources(1, &source_);
  }
  AudioDevice::Unregister(this);
}

// The generation is compared too, since a source id from an earlier device means nothing on the
// current one.
bool AudioVoice::Real() const { return source_ != 0 && sourceDevice_ == AudioDevice::Generation(); }

void AudioVoice::AttachSource() {
  if (AudioDevice::Generation() == 0 || Real()) return;
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR) return;
  source_ = id;
  sourceDevice_ = AudioDevice::Generation();
  // Placed on the listener with no rolloff, so distance never changes the loudness.
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source_, AL_POSITION, 0, 0, 0);
  alSourcef(source_, AL_ROLLOFF_FACTOR, 0);
  // The setters reach OpenAL only while a source exists, so a new one has to be given the stored
  // settings here.
  alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  alSourcef(source_, AL_PITCH, pitch_);
  ApplyGain();
  if (clip_) alSourcei(source_, AL_BUFFER, static_cast<ALint>(clip_->BufferId()));
}

void AudioVoice::DetachSource() {
  if (!Real()) {
    source_ = 0;
    return;
  }
  // Run first so that a sound that already ended becomes Stopped at 0; a voice still playing or
  // paused takes its position from the source. A stopped one keeps the position set for its next
  // start.
  SyncState();
  if (state_ != State::Stopped) {
    ALfloat offset = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &offset);
    position_ = offset;
  }
  alSourceStop(source_);
  alDeleteSources(1, &source_);
  source_ = 0;
}

void AudioVoice::ApplyGain() {
  if (Real()) alSourcef(source_, AL_GAIN, mute_ ? 0.0f : volume_);
}

void AudioVoice::SyncState() const {
  if (state_ != State::Playing || !Real()) return;
  ALint alState = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &alState);
  if (alState == AL_STOPPED) {
    state_ = State::Stopped;
    position_ = 0;
  }
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
  // OpenAL refuses a new buffer on a playing or paused source, so the voice is stopped before the
  // clip changes.
  Stop();
  clip_ = std::move(clip);
  if (Real()) alSourcei(source_, AL_BUFFER, clip_ ? static_cast<ALint>(clip_->BufferId()) : 0);
}

void AudioVoice::Play() {
  if (!clip_) return;
  // An empty clip has nothing to play and goes straight to Stopped, so it never counts as playing.
  if (clip_->Frames() == 0) {
    state_ = State::Stopped;
    position_ = 0;
    return;
  }
  AttachSource();
  if (Real()) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(clip_->BufferId()));
    alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(position_));
    alSourcePlay(source_);
  }
  state_ = State::Playing;
}

void AudioVoice::Pause() {
  SyncState();
  if (state_ != State::Playing) return;
  if (Real()) alSourcePause(source_);
  state_ = State::Paused;
}

void AudioVoice::UnPause() {
  if (state_ != State::Paused) return;
  if (Real()) alSourcePlay(source_);
  state_ = State::Playing;
}

void AudioVoice::Stop() {
  if (Real()) {
    alSourceStop(source_);
    alSourceRewind(source_);
  }
  state_ = State::Stopped;
  position_ = 0;
}

bool AudioVoice::IsPlaying() const {
  SyncState();
  return state_ == State::Playing;
}

void AudioVoice::SetLoop(bool loop) {
  loop_ = loop;
  if (Real()) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::SetVolume(float volume) {
  // Kept apart from mute: at 0.5, muting sends a gain of 0 and unmuting sends 0.5 again.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}

void AudioVoice::SetPitch(float pitch) {
  // NaN and infinity become 1; otherwise 0 becomes 0.01 and 5 becomes 3, so the speed stays above
  // zero.
  pitch_ = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.01f, 3.0f);
  if (Real()) alSourcef(source_, AL_PITCH, pitch_);
}

void AudioVoice::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

float AudioVoice::Time() const {
  SyncState();
  if (Real() && state_ != State::Stopped) {
    ALfloat offset = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &offset);
    return offset;
  }
  return static_cast<float>(position_);
}

void AudioVoice::SetTime(float seconds) {
  const float length = clip_ ? clip_->Length() : 0;
  const float t = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, std::max(0.0f, length)) : 0.0f;
  // Must run before position_ is written, because finding an ended source resets it to 0. A
  // stopped voice only stores the time, so SetTime(2) and then Play starts two seconds in.
  SyncState();
  if (Real() && state_ != State::Stopped) alSourcef(source_, AL_SEC_OFFSET, t);
  position_ = t;
}

void AudioVoice::Advance(double seconds) {
  if (state_ != State::Playing || Real() || !clip_) return;
  const double length = clip_->Length();
  position_ += seconds * pitch_;
  if (position_ < length) return;
  if (loop_ && length > 0) {
    // The remainder keeps the overshoot, even over several rounds: a 2 s clip at 1.9 s moved by
    // 0.5 s at pitch 1 reaches 2.4 and wraps to 0.4.
    position_ = std::fmod(position_, length);
  } else {
    state_ = State::Stopped;
    position_ = 0;
  }
}

}  // namespace meow
