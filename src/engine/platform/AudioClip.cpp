/*
 * Holds sound either as samples in memory or as a file path plus header values, and turns it into
 * an OpenAL buffer on request. Load reads only the header, while Decode unpacks the given bytes at
 * once; a non-empty file_ tells the two kinds apart later. BufferId uploads the samples and
 * remembers the device generation, so a buffer made on an earlier device is replaced, not reused.
 */
#include "engine/platform/AudioClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/AudioDevice.h"

namespace meow {
namespace {

// Longest clip accepted: ten minutes of 48 kHz stereo.
constexpr sf_count_t kMaxFrames = 48000LL * 60 * 10;

// Read position over borrowed bytes, passed as the user pointer to libsndfile's callbacks; the
// bytes must outlive the open file.
struct MemoryFile {
  std::span<const uint8_t> bytes;
  sf_count_t offset = 0;
};

sf_count_t MemLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(f->bytes.size());
  sf_count_t target = whence == SEEK_SET ? offset : whence == SEEK_CUR ? f->offset + offset : size + offset;
  // Kept within the data so that MemRead never starts past the end: with 100 bytes, seeking to 120
  // lands on 100, and -10 from the end lands on 90.
  f->offset = std::clamp<sf_count_t>(target, 0, size);
  return f->offset;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(f->bytes.size());
  const sf_count_t n = std::min(count, size - f->offset);
  if (n <= 0) return 0;
  std::memcpy(ptr, f->bytes.data() + f->offset, static_cast<size_t>(n));
  f->offset += n;
  return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->offset; }

// Whether an open file (or none) holds a sound the game plays; closes it when not.
bool Playable(SNDFILE* file, const SF_INFO& info) {
  if (!file) return false;
  // The limit counts frames, not time, so 28,800,000 frames are ten minutes at 48 kHz but twenty
  // at 24 kHz. It also bounds what ReadSamples allocates, to about 115 MB for stereo.
  const bool playable = info.channels >= 1 && info.channels <= 2 && info.samplerate >= 1000 &&
                        info.samplerate <= 192000 && info.frames >= 0 && info.frames <= kMaxFrames;
  if (!playable) sf_close(file);
  return playable;
}

// Every sample of a playable open file, which it closes.
std::vector<int16_t> ReadSamples(SNDFILE* file, const SF_INFO& info) {
  std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
  sf_close(file);
  // A file may yield fewer frames than its header says, so the tail is cut: 900 frames read of
  // 1000 in stereo shrink 2000 samples to 1800. An error leaves none.
  samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * static_cast<size_t>(info.channels));
  return samples;
}

// The samples of `path` when it holds `channels` channels, else none.
std::vector<int16_t> ReadFile(const std::filesystem::path& path, int channels) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!Playable(file, info)) return {};
  // The file is opened anew and may have changed since Load; other channel counts would not fit
  // the format BufferId chooses from channels_.
  if (info.channels != channels) {
    sf_close(file);
    return {};
  }
  return ReadSamples(file, info);
}

}  // namespace

// Channels are raised to at least 1 before they divide the sample count; 10 stereo samples make 5
// frames. The initializers read the members, not the moved-from parameter, so channels_ and
// samples_ must stay declared before frames_.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels < 1 ? 1 : channels), sampleRate_(sampleRate < 1 ? 1 : sampleRate),
      samples_(std::move(samples)), frames_(samples_.size() / static_cast<size_t>(channels_)) {}

AudioClip::~AudioClip() {
  // An id from an earlier device may now name another clip's buffer, so it is deleted only while
  // its own device is open.
  if (buffer_ && bufferDevice_ == AudioDevice::Generation()) alDeleteBuffers(1, &buffer_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string name) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!Playable(file, info)) return nullptr;
  sf_close(file);
  auto clip = std::make_shared<AudioClip>(std::move(name), info.channels, info.samplerate, std::vector<int16_t>{});
  // The constructor counted zero frames from the empty vector, so the header's count replaces it
  // and Length works without decoding.
  clip->frames_ = static_cast<size_t>(info.frames);
  clip->file_ = path;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, std::string name) {
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  MemoryFile memory{bytes, 0};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (!Playable(file, info)) return nullptr;
  // ReadSamples closes the file before the local memory goes away, and the clip keeps no reference
  // to the given bytes.
  return std::make_shared<AudioClip>(std::move(name), info.channels, info.samplerate, ReadSamples(file, info));
}

// A clip from a file is decoded again on each call, and comes back empty when the file cannot be
// read.
std::vector<int16_t> AudioClip::Samples() const { return file_.empty() ? samples_ : ReadFile(file_, channels_); }

unsigned AudioClip::BufferId() {
  const uint64_t generation = AudioDevice::Generation();
  if (generation == 0) return 0;
  if (buffer_ && bufferDevice_ == generation) return buffer_;
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return 0;
  const std::vector<int16_t> read = file_.empty() ? std::vector<int16_t>{} : ReadFile(file_, channels_);
  const std::vector<int16_t>& samples = file_.empty() ? samples_ : read;
  // An unreadable file still gets an empty buffer, which is stored below, so the warning is not
  // repeated until another device opens.
  if (!file_.empty() && read.empty() && frames_ > 0) Log::Warning("Cannot read the sound " + file_.string());
  alBufferData(id, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), sampleRate_);
  buffer_ = id;
  bufferDevice_ = generation;
  return buffer_;
}

}  // namespace meow
