/*
 * Owns the one OpenAL device and context of the process and a list of the living voices. Opening
 * without a usable device still counts as open, but as a null output whose voices move only
 * through Advance. Each real device raises the generation, which clips and voices compare with
 * their own to tell whether their OpenAL ids still apply.
 */
#include "engine/platform/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/AudioVoice.h"

namespace meow {
namespace {

struct DeviceState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool open = false;
  uint64_t generation = 0;
  std::string name;
  std::vector<AudioVoice*> voices;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

}  // namespace

void AudioDevice::Open(bool allowDevice) {
  DeviceState& s = State();
  if (s.open) return;
  // Set before the device is tried, so a null output also counts as open and a repeated call does
  // not try again until Close.
  s.open = true;
  if (allowDevice) s.device = alcOpenDevice(nullptr);
  if (s.device) {
    s.context = alcCreateContext(s.device, nullptr);
    // A device without a current context is of no use, so both are released and the null output
    // takes over.
    if (!s.context || !alcMakeContextCurrent(s.context)) {
      if (s.context) alcDestroyContext(s.context);
      alcCloseDevice(s.device);
      s.context = nullptr;
      s.device = nullptr;
    }
  }
  if (!s.device) {
    s.name = "null";
    Log::Info("Audio: no sound device, using the silent output");
    return;
  }
  // Raised only for a real device and kept across Close, so the first gets 1, the next 2, and 0 is
  // left to mean none.
  ++s.generation;
  const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
  s.name = name ? name : "default";
  Log::Info("Audio: playing on " + s.name);
}

void AudioDevice::Close() {
  DeviceState& s = State();
  if (!s.open) return;
  // Voices carry on as null voices where they were.
  for (AudioVoice* voice : s.voices) voice->DetachSource();
  if (s.device) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
  }
  s.device = nullptr;
  s.context = nullptr;
  s.open = false;
  s.name.clear();
}

bool AudioDevice::IsOpen() { return State().open; }
bool AudioDevice::IsNull() { return State().device == nullptr; }
uint64_t AudioDevice::Generation() { return State().device ? State().generation : 0; }
const std::string& AudioDevice::DeviceName() { return State().name; }

void AudioDevice::Advance(double seconds) {
  // A missing device also covers the time before Open and after Close, so playing voices keep
  // moving then too.
  if (!IsNull() || seconds <= 0) return;
  for (AudioVoice* voice : State().voices) voice->Advance(seconds);
}

void AudioDevice::Register(AudioVoice* voice) { State().voices.push_back(voice); }

// Called from the voice's destructor; the list holds plain pointers, so a voice left in it would
// dangle in Advance and Close.
void AudioDevice::Unregister(AudioVoice* voice) {
  auto& v = State().voices;
  v.erase(std::remove(v.begin(), v.end(), voice), v.end());
}

}  // namespace meow
