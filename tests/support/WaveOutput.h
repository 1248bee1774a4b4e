#pragma once

#include <sndfile.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/platform/AudioDevice.h"

namespace meow::test {

// Reopens the audio device on OpenAL Soft's "wave" backend, which writes the
// mix to `wav` instead of a sound card. False when it could not be opened.
inline bool OpenWaveOutput(const std::filesystem::path& wav) {
  const auto conf = wav.parent_path() / "alsoft.conf";
  std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n[wave]\nfile = "
                      << wav.string() << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  AudioDevice::Close();
  AudioDevice::Open(true);
  unsetenv("ALSOFT_CONF");
  unsetenv("ALSOFT_DRIVERS");
  return !AudioDevice::IsNull();
}

struct WaveSamples {
  std::vector<float> interleaved;
  int channels = 0;
  int rate = 0;
};

// The samples the wave backend wrote (close the device first).
inline std::optional<WaveSamples> ReadWaveOutput(const std::filesystem::path& wav) {
  SF_INFO info{};
  SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
  if (!file) return std::nullopt;
  WaveSamples out;
  out.channels = info.channels;
  out.rate = info.samplerate;
  out.interleaved.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  sf_readf_float(file, out.interleaved.data(), info.frames);
  sf_close(file);
  return out;
}

}  // namespace meow::test
