#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace meow {

// Sound as interleaved 16-bit samples, decoded by libsndfile. A clip read
// from a file keeps only its header: its samples are decoded when a device
// takes them into its buffer, so they are never held twice.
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
  size_t Frames() const { return frames_; }
  float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
  // The samples, decoded from the file of a clip read from one.
  std::vector<int16_t> Samples() const;

  // OpenAL buffer holding the samples, made on first use; 0 without a device.
  unsigned BufferId();

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<int16_t> samples_;  // empty for a clip read from a file
  size_t frames_;
  std::filesystem::path file_;
  unsigned buffer_ = 0;
  uint64_t bufferDevice_ = 0;  // generation of the device that owns buffer_
};

}  // namespace meow
