/*
 * Reads packaged WAV files byte by byte and checks their length, loudness and looping. ReadWav
 * walks the chunks, using U32 for sizes and the sample rate, and both tests work on the Wav it
 * returns. The parameterised test runs once per Clip row with that row's limits in seconds. A file
 * that can't be read arrives as an empty optional, which the tests assert on before touching any
 * samples.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ContentAssets.h"

namespace meow {
namespace {

struct Wav {
  int rate = 0, channels = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// WAV numbers are little-endian, so the loop starts at the highest byte: 44 AC 00 00 gives 0xAC44,
// or 44100. The unsigned cast keeps bytes from 0x80 up from being sign-extended over the rest.
std::uint32_t U32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

std::optional<Wav> ReadWav(const std::string& name) {
  auto bytes = ContentAssets::Text(ContentAssets::Resources() / "Sounds" / (name + ".wav"));
  if (!bytes || bytes->size() < 44 || bytes->compare(0, 4, "RIFF") != 0 || bytes->compare(8, 4, "WAVE") != 0)
    return std::nullopt;
  Wav wav;
  std::size_t at = 12;
  while (at + 8 <= bytes->size()) {
    const std::string id = bytes->substr(at, 4);
    const std::uint32_t size = U32(*bytes, at + 4);
    if (id == "fmt ") {
      // Offsets count from the chunk's start: 8 bytes of id and size and a 2-byte format tag come
      // before the channel count.
      wav.channels = static_cast<std::uint8_t>((*bytes)[at + 10]);
      wav.rate = static_cast<int>(U32(*bytes, at + 12));
      wav.bits = static_cast<std::uint8_t>((*bytes)[at + 22]);
    } else if (id == "data") {
      wav.samples.resize(size / 2);
      std::memcpy(wav.samples.data(), bytes->data() + at + 8, wav.samples.size() * 2);
    }
    at += 8 + size;
  }
  return wav;
}

struct Clip {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

class SoundClips : public ::testing::TestWithParam<Clip> {};

TEST_P(SoundClips, ClipIsAudibleAndSized) {
  auto wav = ReadWav(GetParam().name);
  ASSERT_TRUE(wav) << GetParam().name;
  EXPECT_EQ(wav->bits, 16);
  ASSERT_GT(wav->rate, 0);
  ASSERT_GT(wav->channels, 0);
  // Channels are interleaved, so 88200 samples in 2 channels at 44100 per second last 1 second.
  const double seconds = static_cast<double>(wav->samples.size()) / wav->channels / wav->rate;
  EXPECT_GE(seconds, GetParam().minSeconds);
  EXPECT_LE(seconds, GetParam().maxSeconds);
  int peak = 0, clipped = 0;
  for (std::int16_t s : wav->samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    clipped += std::abs(static_cast<int>(s)) >= 32767;
  }
  EXPECT_GT(peak, 8000) << "too quiet";
  EXPECT_LT(clipped, 10) << "clips";
}

INSTANTIATE_TEST_SUITE_P(Clips, SoundClips,
                         ::testing::Values(Clip{"Dezizodu_Dozi_BGM", 30, 90}, Clip{"button", 0.02, 0.5},
                                           Clip{"Item_get", 0.2, 3}, Clip{"gaining-bonus-points-cut2", 0.2, 3},
                                           Clip{"clearMission", 0.5, 4}, Clip{"spin_sound", 0.1, 3}),
                         [](const ::testing::TestParamInfo<Clip>& p) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, hence the replaced hyphens.
                           std::string n = p.param.name;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

// The music loops: its end runs into its start without a jump.
TEST(SoundClips, MusicLoopsWithoutASeam) {
  auto wav = ReadWav("Dezizodu_Dozi_BGM");
  ASSERT_TRUE(wav);
  ASSERT_GT(wav->samples.size(), 100u);
  const int first = wav->samples.front(), last = wav->samples.back();
  // Holds the largest step among the sampled neighbour pairs (one in 97), which is the jump
  // allowed at the loop point.
  int typicalStep = 0;
  for (std::size_t i = 1; i < wav->samples.size(); i += 97)
    typicalStep = std::max(typicalStep, std::abs(wav->samples[i] - wav->samples[i - 1]));
  EXPECT_LE(std::abs(first - last), typicalStep);
}

}  // namespace
}  // namespace meow
