/*
 * Tests playback state and clip decoding without needing a sound card. The fixture opens the
 * silent device, where time passes through AudioDevice::Advance, so positions can be compared with
 * computed values and no test has to wait. The voice tests set up a voice, advance the clock and
 * read its position and flags; the last test writes a WAV file with libsndfile and decodes it
 * again.
 */
#include "TempPath.h"
#include "engine/platform/AudioVoice.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>

#include "AudioTestClips.h"
#include "engine/platform/AudioDevice.h"

namespace meow {
namespace {

// The silent output: voices move on with the game clock only.
class NullAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // A device still open is closed first. If the ASSERT below fails, gtest skips the test body,
    // so no test goes on with real output.
    AudioDevice::Close();
    AudioDevice::Open(false);
    ASSERT_TRUE(AudioDevice::IsNull());
  }
  void TearDown() override { AudioDevice::Close(); }
};

TEST_F(NullAudio, PlaysToTheEndAndStops) {
  AudioVoice voice;
  voice.SetClip(test::SineClip("beep", 1.0f));
  EXPECT_FALSE(voice.IsPlaying());
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  AudioDevice::Advance(0.25);
  EXPECT_NEAR(voice.Time(), 0.25f, 1e-4f);
  // 0.25 + 0.8 = 1.05 s passes the end of the 1 s clip, which stops the voice and sets its
  // position back to 0.
  AudioDevice::Advance(0.8);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_FLOAT_EQ(voice.Time(), 0);
}

TEST_F(NullAudio, LoopsWrapAroundAndPitchChangesSpeed) {
  AudioVoice voice;
  voice.SetClip(test::SineClip("loop", 1.0f));
  voice.SetLoop(true);
  voice.SetPitch(2);
  voice.Play();
  AudioDevice::Advance(0.75);  // 1.5 s of clip at double speed
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_NEAR(voice.Time(), 0.5f, 1e-3f);
}

TEST_F(NullAudio, PauseHoldsThePositionAndStopRewinds) {
  AudioVoice voice;
  voice.SetClip(test::SineClip("p", 2.0f));
  voice.Play();
  AudioDevice::Advance(0.5);
  voice.Pause();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_TRUE(voice.IsPaused());
  // A whole second passes while paused and must not count: 0.5 + 0.25 gives the 0.75 below.
  AudioDevice::Advance(1.0);
  EXPECT_NEAR(voice.Time(), 0.5f, 1e-4f);
  voice.UnPause();
  AudioDevice::Advance(0.25);
  EXPECT_NEAR(voice.Time(), 0.75f, 1e-4f);
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_FLOAT_EQ(voice.Time(), 0);
}

TEST_F(NullAudio, PlayStartsFromTheSetPositionWhichIsClamped) {
  AudioVoice voice;
  voice.SetClip(test::SineClip("s", 1.0f));
  voice.SetTime(0.6f);
  voice.Play();
  AudioDevice::Advance(0.1);
  EXPECT_NEAR(voice.Time(), 0.7f, 1e-4f);
  voice.SetTime(5.0f);
  EXPECT_LE(voice.Time(), 1.0f);
  voice.SetTime(-1.0f);
  EXPECT_FLOAT_EQ(voice.Time(), 0);
}

TEST_F(NullAudio, SettingsAreKeptAndClamped) {
  AudioVoice voice;
  voice.SetVolume(1.5f);
  EXPECT_FLOAT_EQ(voice.Volume(), 1);
  voice.SetVolume(-1);
  EXPECT_FLOAT_EQ(voice.Volume(), 0);
  voice.SetPitch(10);
  EXPECT_FLOAT_EQ(voice.Pitch(), 3);
  voice.SetMute(true);
  EXPECT_TRUE(voice.Mute());
  voice.Play();  // no clip: nothing plays
  EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioClip, DecodesWavFilesAndRejectsGarbage) {
  const auto path = test::TempPath("meow_clip_test.wav");
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr);
  // 22050 values are 11025 frames of two channels, and 11025 / 22050 Hz is 0.5 s. The write call
  // takes the number of frames, not of values.
  std::vector<int16_t> frames(22050 * 2 / 2, 1000);  // 0.5 s stereo
  sf_writef_short(file, frames.data(), 22050 / 2);
  // Closing completes the file, so it has to come before the load.
  sf_close(file);

  auto clip = AudioClip::Load(path, "stereo");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "stereo");
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frequency(), 22050);
  EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);
  EXPECT_EQ(clip->Samples()[1], 1000);
  std::filesystem::remove(path);

  // Carries the RIFF and WAVE tags in their places but no valid chunks after them.
  const std::string garbage = "RIFF1234WAVEjunkjunkjunk";
  EXPECT_FALSE(AudioClip::Decode({reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size()}, "bad"));
  EXPECT_FALSE(AudioClip::Load("/nonexistent/clip.wav", "none"));
}

}  // namespace
}  // namespace meow
