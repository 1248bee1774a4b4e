/*
 * Checks real mixed sound by having it written to a WAV file and measuring that file. The order is
 * fixed: open the wave output, play voices in real time, destroy them, close the device, then read
 * the file. FirstChannel picks out one channel, FindSegments cuts it into sounding stretches, and
 * the tests compare their length, zero crossings and peak with what the clip should give.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sndfile.h>

#include "TempPath.h"
#include "AudioTestClips.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/AudioVoice.h"
#include "support/WaveOutput.h"

namespace meow {
namespace {

// One sounding stretch, as sample indices from begin up to but not including end. A sine crosses
// zero twice per cycle, so crossings / 2 / seconds is its frequency.
struct Segment {
  size_t begin = 0;
  size_t end = 0;
  float peak = 0;
  int crossings = 0;
};

// Sounding stretches of the first channel, found by the peak of 256-frame windows.
std::vector<Segment> FindSegments(const std::vector<float>& mono, int rate) {
  std::vector<Segment> segments;
  constexpr size_t kWindow = 256;
  bool inside = false;
  // A remainder shorter than a window is left out. A 440 Hz cycle is about 100 frames, so a window
  // inside the tone holds a full swing and the tone is not split where it passes through zero.
  for (size_t w = 0; w + kWindow <= mono.size(); w += kWindow) {
    float peak = 0;
    for (size_t i = w; i < w + kWindow; ++i) peak = std::max(peak, std::fabs(mono[i]));
    if (peak > 0.02f && !inside) segments.push_back({w, w, 0, 0});
    inside = peak > 0.02f;
    if (inside) {
      // Whole windows are counted, so a stretch can come out up to two windows, about 12 ms, too
      // long. The tests allow 30 ms.
      segments.back().end = w + kWindow;
      segments.back().peak = std::max(segments.back().peak, peak);
    }
  }
  for (Segment& s : segments) {
    // Zero counts as not negative, so silent samples add no crossings.
    for (size_t i = s.begin + 1; i < s.end; ++i) s.crossings += (mono[i - 1] < 0) != (mono[i] < 0);
  }
  (void)rate;
  return segments;
}

constexpr int kWaveRate = 44100;  // as OpenWaveOutput configures it

// The first channel of what the wave backend wrote (close the device first).
std::vector<float> FirstChannel(const std::filesystem::path& wav) {
  const auto output = test::ReadWaveOutput(wav);
  // An unreadable file gives an empty list, which the tests then see as no segments.
  if (!output || output->channels < 1) return {};
  const auto channels = static_cast<size_t>(output->channels);
  std::vector<float> mono(output->interleaved.size() / channels);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = output->interleaved[i * channels];
  return mono;
}

void WaitUntilStopped(const AudioVoice& voice) {
  // The limit keeps a voice that does not stop from hanging the test; the caller is not told that
  // time ran out.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (voice.IsPlaying() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// OpenAL Soft's wave-file backend writes what the voices played to a file,
// so volume, pitch and mute can be checked on real mixed samples.
TEST(AudioWaveOutput, MixedSamplesFollowVolumePitchAndMute) {
  const auto dir = test::TempPath("meow_wave_test");
  std::filesystem::create_directories(dir);
  const auto wav = dir / "out.wav";
  ASSERT_TRUE(test::OpenWaveOutput(wav)) << "wave backend did not open";
  ASSERT_TRUE(std::filesystem::exists(wav)) << "device " << AudioDevice::DeviceName() << " is not the wave writer";

  auto clip = test::SineClip("tone", 0.4f, 440);
  {
    AudioVoice voice;
    voice.SetClip(clip);
    voice.Play();
    WaitUntilStopped(voice);
    // Leaves silence in the file, so that sounds played one after the other form separate
    // segments.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    voice.SetMute(true);
    voice.Play();
    WaitUntilStopped(voice);
    voice.SetMute(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    voice.SetVolume(0.25f);
    voice.SetPitch(2.0f);
    voice.Play();
    WaitUntilStopped(voice);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  AudioDevice::Close();

  const auto segments = FindSegments(FirstChannel(wav), kWaveRate);
  ASSERT_EQ(segments.size(), 2u) << "expected the loud tone and the quiet fast one; the muted play is silent";
  const double rate = kWaveRate;
  const double len0 = static_cast<double>(segments[0].end - segments[0].begin) / rate;
  const double len1 = static_cast<double>(segments[1].end - segments[1].begin) / rate;
  EXPECT_NEAR(len0, 0.4, 0.03);
  EXPECT_NEAR(len1, 0.2, 0.03);
  // For the 0.4 s tone, 440 Hz means about 352 crossings: 352 / 2 / 0.4 = 440. Pitch 2 halves the
  // length of the other tone and doubles its frequency.
  const double hz0 = segments[0].crossings / 2.0 / len0;
  const double hz1 = segments[1].crossings / 2.0 / len1;
  EXPECT_NEAR(hz0, 440, 30);
  EXPECT_NEAR(hz1, 880, 60);
  EXPECT_NEAR(segments[1].peak / segments[0].peak, 0.25, 0.05);
  std::filesystem::remove_all(dir);
}

// A clip read from a file holds no samples of its own: each device that
// plays it gets them decoded from the file, a device opened later too.
TEST(AudioWaveOutput, AClipReadFromAFilePlaysOnEachDeviceItMeets) {
  const auto dir = test::TempPath("meow_wave_file_clip");
  std::filesystem::create_directories(dir);
  const auto sound = dir / "tone.wav";
  {
    // Copies the samples, since the temporary clip is gone after this statement.
    const std::vector<int16_t> tone = test::SineClip("tone", 0.3f, 660)->Samples();
    SF_INFO info{};
    info.samplerate = kWaveRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(sound.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    sf_writef_short(file, tone.data(), static_cast<sf_count_t>(tone.size()));
    sf_close(file);
  }
  const auto clip = AudioClip::Load(sound, "tone");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->Length(), 0.3f, 1e-3f);
  // OpenAL Soft reads its settings once: both devices write the same file.
  const auto wav = dir / "out.wav";
  // The same clip object serves both rounds. One segment in each also shows that the second device
  // starts the file afresh.
  for (const int device : {1, 2}) {
    SCOPED_TRACE(device);
    ASSERT_TRUE(test::OpenWaveOutput(wav));
    {
      AudioVoice voice;
      voice.SetClip(clip);
      voice.Play();
      WaitUntilStopped(voice);
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    AudioDevice::Close();
    const auto segments = FindSegments(FirstChannel(wav), kWaveRate);
    ASSERT_EQ(segments.size(), 1u);
    const double seconds = static_cast<double>(segments[0].end - segments[0].begin) / kWaveRate;
    EXPECT_NEAR(seconds, 0.3, 0.03);
    EXPECT_NEAR(segments[0].crossings / 2.0 / seconds, 660, 40);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace meow
