#pragma once

#include "support/WaveOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/base/Paths.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Resources.h"

namespace meow::test {

// A fixture `Base` (an AudioTest) whose audio library writes its mix to a
// wave file instead of a device (OpenAL Soft's "wave" backend), so the
// samples the game produced can be read; frames run at the real pace.
template <class Base>
class RealOutput : public Base {
 protected:
  using Clock = std::chrono::steady_clock;

  void SetUp() override {
    wav = this->root / "out.wav";
    const bool openedWave = OpenWaveOutput(wav);
    opened = Clock::now();
    if (!openedWave) GTEST_SKIP() << "no OpenAL output could be opened";
    Paths::SetAssetsPath(std::filesystem::path(MEOW_BINARY_DIR) / "assets");
    Resources::Clear();
  }
  void TearDown() override {
    AudioDevice::Close();
    AudioDevice::Open(false);
  }

  // Steps frames at the real pace for `seconds`.
  void RunFor(double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
      this->engine->Step(Base::kFrame);
      std::this_thread::sleep_for(std::chrono::duration<double>(Base::kFrame));
    }
  }
  double SinceOpen() const { return std::chrono::duration<double>(Clock::now() - opened).count(); }

  // Largest absolute sample between two times of the written file.
  static float Peak(const WaveSamples& out, double from, double to) {
    const auto channels = static_cast<size_t>(out.channels);
    const auto first = static_cast<size_t>(from * out.rate) * channels;
    const auto last = std::min(out.interleaved.size(), static_cast<size_t>(to * out.rate) * channels);
    float peak = 0;
    for (size_t i = first; i < last; ++i) peak = std::max(peak, std::fabs(out.interleaved[i]));
    return peak;
  }

  std::filesystem::path wav;
  Clock::time_point opened;
};

}  // namespace meow::test
