#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace meow {

// Hashes, signatures, random bytes and the text encodings around them.
class Crypto {
 public:
  Crypto() = delete;

  // Raw 32-byte digests.
  static std::string Sha256(std::string_view bytes);
  static std::string HmacSha256(std::string_view key, std::string_view bytes);

  static std::string Hex(std::string_view bytes);
  static std::string Sha256Hex(std::string_view bytes) { return Hex(Sha256(bytes)); }

  // Unpadded base64url (the JOSE form).
  static std::string Base64UrlEncode(std::string_view bytes);
  static std::optional<std::string> Base64UrlDecode(std::string_view text);

  // Bytes from the system's random source; throws when it has none.
  static std::string RandomBytes(std::size_t count);
};

}  // namespace meow
