#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "RealOutputFixture.h"

namespace meow {
namespace {

// The title music through a real mix written to a wave file.
using RealOutputTest = test::RealOutput<test::AudioTest>;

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

  // The writer keeps pace with the clock, so file time follows real time;
  // a mixer running late only moves the mute earlier in the file.
  EXPECT_GT(Peak(*output, start, muted), 0.01f) << "the music is silent";
  EXPECT_EQ(Peak(*output, muted + 0.1, end - 0.05), 0.0f)
      << "muted music still sounds";
}

}  // namespace
}  // namespace meow
