/*
 * Builds sine waves as 16-bit samples, so audio tests know the length, pitch and peak to expect.
 */
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/platform/AudioClip.h"

namespace meow::test {

// A mono sine clip made in memory.
inline std::shared_ptr<AudioClip> SineClip(const char* name, float seconds, float hz = 440, int rate = 44100,
                                           float amplitude = 0.5f) {
  // A fraction of a frame is cut off; 0.25 s at 44100 gives 11025 frames.
  const int frames = static_cast<int>(seconds * static_cast<float>(rate));
  std::vector<int16_t> samples(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    // amplitude must stay within -1 to 1 to fit int16_t; 0.5 peaks at 16383.
    samples[static_cast<size_t>(i)] = static_cast<int16_t>(
        amplitude * 32767.0f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate)));
  }
  return std::make_shared<AudioClip>(name, 1, rate, std::move(samples));
}

}  // namespace meow::test
