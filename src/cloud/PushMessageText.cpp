/*
 * Filters a raw payload into displayable UTF-8. Clean walks the bytes, Sequence decodes and checks
 * one character at a time, and IsControl decides whether a valid one is dropped.
 */
#include "cloud/PushMessageText.h"

namespace meow {
namespace {

// Length of the well-formed UTF-8 sequence at `i` and its code point; 0 when broken.
size_t Sequence(std::string_view text, size_t i, char32_t& codePoint) {
  // The unsigned cast keeps bytes from 0x80 up from turning negative where char is signed, which
  // would break the comparison with 0x80 below.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses overlong forms, values above the Unicode range and surrogates. For example, C0 AF
  // decodes to 0x2F, below the two-byte minimum of 0x80.
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

// Besides the C0 and C1 controls and DEL, this covers the Unicode line and paragraph separators,
// which would also break the line.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

}  // namespace

std::string PushMessageText::Clean(std::string_view payload) {
  std::string out;
  size_t characters = 0;
  for (size_t i = 0; i < payload.size() && characters < kMaxCharacters;) {
    char32_t c = 0;
    const size_t length = Sequence(payload, i, c);
    if (length == 0) {
      // Skips one byte only, so a good character behind a broken lead survives: in E2 41 the E2 is
      // dropped and the "A" is kept.
      ++i;
      continue;
    }
    if (!IsControl(c)) {
      out.append(payload.substr(i, length));
      // Counts characters, not bytes, and only kept ones; 200 four-byte characters give 800 bytes
      // of output.
      ++characters;
    }
    i += length;
  }
  return out;
}

}  // namespace meow
