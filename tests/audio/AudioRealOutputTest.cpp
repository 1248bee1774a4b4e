#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestFixture.h"
#include "support/WaveOutput.h"

namespace meow {
namespace {

using Clock = std::chrono::steady_clock;

// The audio library writes its mix to a wave file instead of a device
// (OpenAL Soft's "wave" backend), so the samples the game produced can be read.
class RealOutputTest : public test::AudioTest {
 protected:
  void SetUp() override {
    wav = root / "out.wav";
    const bool openedWave = test::OpenWaveOutput(wav);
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
      engine->Step(kFrame);
      std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
    }
  }
  double SinceOpen() const { return std::chrono::duration<double>(Clock::now() - opened).count(); }

  // Largest absolute sample between two times of the written file.
  float Peak(const std::vector<float>& samples, int channels, int rate, double from, double to) const {
    const auto first = static_cast<size_t>(from * rate) * static_cast<size_t>(channels);
    const auto last = std::min(samples.size(), static_cast<size_t>(to * rate) * static_cast<size_t>(channels));
    float peak = 0;
    for (size_t i = first; i < last; ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
  }

  std::filesystem::path wav;
  Clock::time_point opened;
};

TEST_F(RealOutputTest, TitleMusicSoundsAndMutingSilencesIt) {
  AudioManager* manager = CreateManager();
  RunFor(0.05);
  manager->PlayBGMFromPath("Sounds/Dezizodu_Dozi_BGM");
  ASSERT_TRUE(manager->IsMusicPlaying()) << "the title music must be packaged under Resources/Sounds";
  const double start = SinceOpen();
  RunFor(0.6);
  manager->ToggleBGMMute(false);
  const double muted = SinceOpen();
  RunFor(0.6);
  const double end = SinceOpen();
  AudioDevice::Close();

  const auto output = test::ReadWaveOutput(wav);
  ASSERT_TRUE(output) << "no wave output written";
  const std::vector<float>& samples = output->interleaved;

  // The writer keeps pace with the clock, so file time follows real time;
  // a mixer running late only moves the mute earlier in the file.
  EXPECT_GT(Peak(samples, output->channels, output->rate, start, muted), 0.01f) << "the music is silent";
  EXPECT_EQ(Peak(samples, output->channels, output->rate, muted + 0.1, end - 0.05), 0.0f)
      << "muted music still sounds";
}

}  // namespace
}  // namespace meow
