/*
 * Tests storing a text in a PNG as a compressed zTXt chunk and finding it again by keyword. Embed
 * changes the PNG bytes in place, and Find answers Found, Missing or Damaged under two size caps.
 * The damage cases start from a good tagged picture, use ChunkData to locate the chunk and break
 * one thing; Reseal then repairs the checksum where the fault should be met further in.
 */
#include "engine/platform/PngTextChunk.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/PngCodec.h"

namespace meow {
namespace {

constexpr std::string_view kKey = "meow-test";
constexpr size_t kCap = 4096;

std::string SmallPng() {
  PixelBuffer image(5, 3, 4);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 11);
  return *PngCodec::Encode(image);
}

// The 200 rows take 15 characters each plus 490 digits, 3490 bytes in all. That fits under kCap
// but not under the cap of 1000 used by one damage case.
std::string Text() {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "<TR tr_seq=\"" + std::to_string(i) + "\"/>";
  return text;
}

// Where the chunk's data starts (after length and type) and how long it is.
std::pair<size_t, size_t> ChunkData(const std::string& png) {
  const size_t type = png.find("zTXt");
  const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(png[i])); };
  // The four bytes before the type hold the data length, high byte first: 00 00 01 2C gives 256 +
  // 44 = 300. Going through uint8_t keeps bytes above 127 from being sign-extended.
  const size_t length = (byte(type - 4) << 24) | (byte(type - 3) << 16) | (byte(type - 2) << 8) | byte(type - 1);
  return {type + 4, length};
}

// Rewrites the chunk's checksum after a deliberate change, so only the change is wrong.
void Reseal(std::string& png) {
  const auto [data, length] = ChunkData(png);
  // A PNG checksum covers the type and the data but not the length, hence the start 4 bytes before
  // the data and the 4 extra bytes.
  uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + data - 4),
                                             static_cast<uInt>(length + 4)));
  // Fills the four bytes from last to first, taking the low byte each time, so the value ends up
  // high byte first as PNG wants it.
  for (int i = 3; i >= 0; --i, crc >>= 8) png[data + length + static_cast<size_t>(i)] = static_cast<char>(crc & 0xff);
}

TEST(PngTextChunkTest, TheTextComesBackAndThePictureStillDecodes) {
  const std::string png = SmallPng();
  auto tagged = std::make_optional(png);
  ASSERT_TRUE(PngTextChunk::Embed(*tagged, kKey, Text()));
  const auto found = PngTextChunk::Find(*tagged, kKey, kCap, kCap);
  ASSERT_EQ(found.status, PngTextChunk::Status::Found);
  EXPECT_EQ(found.text, Text());
  EXPECT_EQ(PngCodec::Decode(std::span(reinterpret_cast<const uint8_t*>(tagged->data()), tagged->size()))->pixels,
            PngCodec::Decode(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()))->pixels);
  // Another keyword is not ours.
  EXPECT_EQ(PngTextChunk::Find(*tagged, "meow-other", kCap, kCap).status, PngTextChunk::Status::Missing);
}

TEST(PngTextChunkTest, APictureWithoutTheChunkOrNoPictureAtAllHasNone) {
  EXPECT_EQ(PngTextChunk::Find(SmallPng(), kKey, kCap, kCap).status, PngTextChunk::Status::Missing);
  EXPECT_EQ(PngTextChunk::Find("not a png at all", kKey, kCap, kCap).status, PngTextChunk::Status::Missing);
  EXPECT_EQ(PngTextChunk::Find("", kKey, kCap, kCap).status, PngTextChunk::Status::Missing);
  std::string other = "not a png at all";
  EXPECT_FALSE(PngTextChunk::Embed(other, kKey, Text()));
  EXPECT_EQ(other, "not a png at all");
}

// One way to spoil a tagged picture. A case may leave the bytes whole and lower a cap instead,
// which must be reported as Damaged too.
struct Damage {
  const char* name;
  std::function<void(std::string&)> apply;
  size_t maxCompressed = kCap;
  size_t maxInflated = kCap;
};

class PngTextChunkDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(PngTextChunkDamage, IsReportedAsDamagedNotAsText) {
  std::string png = SmallPng();
  ASSERT_TRUE(PngTextChunk::Embed(png, kKey, Text()));
  GetParam().apply(png);
  const auto found = PngTextChunk::Find(png, kKey, GetParam().maxCompressed, GetParam().maxInflated);
  EXPECT_EQ(found.status, PngTextChunk::Status::Damaged);
  EXPECT_TRUE(found.text.empty());
}

// The first cut leaves 30 bytes of chunk data; the second keeps the data whole but only two of the
// four checksum bytes. The forged byte is not resealed, so the checksum must catch it. The last
// two cases change no bytes: 3490 characters exceed the inflated cap of 1000, and the compressed
// data exceeds the cap of 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngTextChunkDamage,
    ::testing::Values(
        Damage{"CutInsideTheText", [](std::string& png) { png.resize(ChunkData(png).first + 30); }},
        Damage{"CutJustBeforeTheChecksum",
               [](std::string& png) { png.resize(ChunkData(png).first + ChunkData(png).second + 2); }},
        Damage{"ForgedByteBadChecksum",
               [](std::string& png) { png[ChunkData(png).first + ChunkData(png).second - 3] ^= 0x40; }},
        Damage{"ResealedBrokenStream",
               [](std::string& png) {
                 // The data is the 9-byte keyword, a zero byte, the method byte and then the
                 // stream from offset 11. Offset 14 is thus the fourth stream byte, past the
                 // two-byte zlib header, and with the checksum resealed the fault is left for
                 // inflating to find.
                 png[ChunkData(png).first + kKey.size() + 5] ^= 0x55;
                 Reseal(png);
               }},
        Damage{"UnknownCompressionMethod",
               [](std::string& png) {
                 // Offset 10 is the compression method, for which PNG defines just 0.
                 png[ChunkData(png).first + kKey.size() + 1] = 1;
                 Reseal(png);
               }},
        Damage{"InflatesPastTheCap", [](std::string&) {}, kCap, 1000},
        Damage{"CompressedPastTheCap", [](std::string&) {}, 20, kCap}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace meow
