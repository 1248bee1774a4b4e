/*
 * Stores a text in PNG bytes as a compressed zTXt chunk and gets it back. Embed deflates the text,
 * frames it with a length and a checksum, and inserts it ahead of the closing IEND. Find steps
 * from chunk to chunk by their length fields until a zTXt has the wanted keyword, then checks it
 * before Inflate unpacks it. No state is kept between calls.
 */
#include "engine/platform/PngTextChunk.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace meow {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr size_t kHeader = 8;  // length and type
constexpr size_t kCrc = 4;

// Big-endian, as PNG stores its numbers: 00 00 01 02 gives 258. The step through uint8_t stops a
// signed char such as 0x89 from spreading its sign over the upper bits. The caller makes sure four
// bytes are there.
uint32_t ReadU32(std::string_view bytes, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

void AppendU32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// The checksum covers type and data but not the length, so callers pass a span that starts at the
// type.
uint32_t Crc(std::string_view typeAndData) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size())));
}

// Inflates at most `cap` bytes; nullopt when the stream is broken, unfinished or larger.
std::optional<std::string> Inflate(std::string_view data, size_t cap) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  std::string out;
  std::array<char, 16384> buffer{};
  int code = Z_OK;
  while (code == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    code = inflate(&stream, Z_NO_FLUSH);
    if (code != Z_OK && code != Z_STREAM_END) break;
    out.append(buffer.data(), buffer.size() - stream.avail_out);
    // Tested after each append, so a hostile or huge stream overshoots the cap by at most one
    // buffer, 16384 bytes.
    if (out.size() > cap) break;
    if (code == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break;  // cut short
  }
  inflateEnd(&stream);
  if (code != Z_STREAM_END || out.size() > cap) return std::nullopt;
  return out;
}

}  // namespace

bool PngTextChunk::Embed(std::string& png, std::string_view keyword, std::string_view text) {
  constexpr std::string_view kEnd = "IEND";
  if (png.size() < kSignature.size() + kHeader + kCrc || !png.starts_with(kSignature)) return false;
  // IEND carries no data and takes 12 bytes: in a 100-byte file it starts at 88 and its type at
  // 92.
  const size_t end = png.size() - (kHeader + kCrc);
  if (std::string_view(png).substr(end + 4, 4) != kEnd || keyword.empty() || keyword.size() > 79) return false;

  // The bound is the worst case; compress2 lowers packedSize to what it really wrote, hence the
  // resize below.
  uLongf packedSize = compressBound(static_cast<uLong>(text.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    return false;
  }
  packed.resize(packedSize);

  std::string chunk = "zTXt";
  chunk.append(keyword);
  chunk.push_back('\0');
  chunk.push_back('\0');  // deflate
  chunk.append(packed);
  std::string framed;
  // The length field leaves out the four type bytes. A 4-byte keyword with 20 packed bytes makes a
  // chunk of 30 and a length of 26.
  AppendU32(framed, static_cast<uint32_t>(chunk.size() - 4));
  framed.append(chunk);
  AppendU32(framed, Crc(chunk));
  // Only the closing chunk moves.
  png.insert(end, framed);
  return true;
}

PngTextChunk::Result PngTextChunk::Find(std::string_view png, std::string_view keyword, size_t maxCompressed,
                                        size_t maxInflated) {
  if (!png.starts_with(kSignature)) return {};
  size_t at = kSignature.size();
  while (at + kHeader <= png.size()) {
    const uint32_t length = ReadU32(png, at);
    const std::string_view type = png.substr(at + 4, 4);
    // Worked out before the length is checked, so that a matching chunk that is cut short is
    // Damaged, not Missing. The 2 stands for the zero after the keyword and the compression byte.
    const bool ours = type == "zTXt" && length >= keyword.size() + 2 &&
                      at + kHeader + keyword.size() + 1 <= png.size() &&
                      png.substr(at + kHeader, keyword.size()) == keyword && png[at + kHeader + keyword.size()] == '\0';
    // Subtracts instead of adding to the untrusted length; the loop condition keeps the first
    // difference from wrapping, and the first test the second.
    if (length > png.size() - at - kHeader || png.size() - at - kHeader - length < kCrc) {
      return {ours ? Status::Damaged : Status::Missing, {}};
    }
    if (ours) {
      const std::string_view typeAndData = png.substr(at + 4, 4 + length);
      if (Crc(typeAndData) != ReadU32(png, at + kHeader + length)) return {Status::Damaged, {}};
      // With length 26 and a 4-byte keyword this is 21 bytes: the compression byte, then 20 of
      // stream.
      const std::string_view body = png.substr(at + kHeader + keyword.size() + 1, length - keyword.size() - 1);
      if (body.empty() || body[0] != '\0' || body.size() - 1 > maxCompressed) return {Status::Damaged, {}};
      std::optional<std::string> text = Inflate(body.substr(1), maxInflated);
      if (!text) return {Status::Damaged, {}};
      return {Status::Found, std::move(*text)};
    }
    if (type == "IEND") break;
    at += kHeader + length + kCrc;
  }
  return {};
}

}  // namespace meow
