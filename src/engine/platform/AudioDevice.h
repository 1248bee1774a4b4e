#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace meow {

class AudioVoice;

// The process's sound output on OpenAL Soft. When no device opens (no sound
// card, or a run that asks for silence) it is a null output: voices keep
// their state and play position, advanced by the game clock through Advance().
class AudioDevice {
 public:
  // Opens the default device unless `allowDevice` is false. Safe to call again.
  static void Open(bool allowDevice = true);
  static void Close();
  static bool IsOpen();
  static bool IsNull();
  // Changes each time a real device opens; buffers of older devices are stale.
  static uint64_t Generation();
  static const std::string& DeviceName();

  // Moves null-output voices on by `seconds`; real voices follow the device.
  static void Advance(double seconds);

 private:
  friend class AudioVoice;
  static void Register(AudioVoice* voice);
  static void Unregister(AudioVoice* voice);
};

}  // namespace meow
