/*
 * Gives audio tests an engine that plays to a silent output, plus helpers that make clips in
 * memory and wave files on disk. The fixture points the data and assets paths into a temporary
 * folder, opens the audio device and then builds the engine, whose Animate hook advances the
 * device by the game's delta time. A test creates a manager and steps frames, so playback moves on
 * with the frames stepped and not with real time.
 */
#pragma once

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/Time.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Resources.h"

namespace meow::test {

// A mono tone made in memory.
inline std::shared_ptr<AudioClip> ToneClip(const std::string& name, float seconds, int rate = 8000) {
  const auto frames = static_cast<size_t>(seconds * static_cast<float>(rate));
  std::vector<int16_t> samples(frames);
  for (size_t i = 0; i < frames; ++i) {
    // The phase grows by 0.3 radians per sample, which at 8000 samples per second is about 382 Hz.
    // The peak of 8000 is roughly a quarter of the 16-bit range, so nothing clips.
    samples[i] = static_cast<int16_t>(8000 * std::sin(0.3 * static_cast<double>(i)));
  }
  return std::make_shared<AudioClip>(name, 1, rate, std::move(samples));
}

// A short 16-bit mono wave file.
inline void WriteWav(const std::filesystem::path& file, float seconds) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  // A failed ASSERT leaves this helper but not the test that called it, which goes on without the
  // file.
  ASSERT_NE(out, nullptr);
  std::vector<short> samples(static_cast<size_t>(seconds * 8000), 1000);
  sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(out);
}

// A fresh engine on the silent output, with private and packaged data folders
// of its own; the null voices follow the game clock.
class AudioTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  AudioTest() {
    root = tempDir.Path();
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "assets" / "Resources");
    Paths::SetPersistentDataPath(root / "data");
    Paths::SetAssetsPath(root / "assets");
    Resources::Clear();
    Preferences::DeleteAll();
    AudioDevice::Open(false);
    engine = std::make_unique<Engine>();
    engine->AddHook(Engine::Hook::Animate, [] { AudioDevice::Advance(Time::DeltaTime()); });
  }
  ~AudioTest() override { engine.reset(); }

  // The manager with scene values applied before it wakes, as a layout file does.
  template <class Setup>
  AudioManager* CreateManager(Setup setup) {
    // Declared first so that it is still alive while the component is added and set up; it ends at
    // the return.
    LifecycleBatch batch;
    auto* manager = GameObject::Create("Audio")->AddComponent<AudioManager>();
    setup(*manager);
    return manager;
  }
  AudioManager* CreateManager() {
    return CreateManager([](AudioManager&) {});
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kFrame);
  }

  TempDir tempDir{"meow-audio"};
  std::filesystem::path root;
  std::unique_ptr<Engine> engine;
};

}  // namespace meow::test
