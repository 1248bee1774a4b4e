#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace meow {

// Decoded sound: interleaved 16-bit samples, decoded once by libsndfile.
class AudioClip {
 public:
  AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Any format libsndfile reads (wav, ogg, flac, ...); nullptr when unreadable.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name);
  static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, std::string name);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int Frequency() const { return sampleRate_; }
  size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
  const std::vector<int16_t>& Samples() const { return samples_; }

  // OpenAL buffer holding the samples, made on first use; 0 without a device.
  unsigned BufferId();

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<int16_t> samples_;
  unsigned buffer_ = 0;
  uint64_t bufferDevice_ = 0;  // generation of the device that owns buffer_
};

}  // namespace meow
