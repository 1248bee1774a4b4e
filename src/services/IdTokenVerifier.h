#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace meow {

struct IdTokenClaims {
  std::string subject;
  std::string name;
  std::int64_t expiresAt = 0;
};

// Checks an OpenID Connect ID token (a JWS signed with RS256): signature by
// a key of the issuer's key set, issuer, audience (and authorized party),
// expiry, issue time and nonce.
class IdTokenVerifier {
 public:
  struct Expected {
    std::string issuer;
    std::string audience;  // the client id
    std::string nonce;
    std::int64_t now = 0;  // seconds since the epoch
    std::int64_t leewaySeconds = 120;
  };

  IdTokenVerifier() = delete;

  // The claims when every check passes; otherwise empty and `why` says
  // which check failed (never the token itself).
  static std::optional<IdTokenClaims> Verify(const std::string& token, const std::string& jwksJson,
                                             const Expected& expected, std::string* why);
};

}  // namespace meow
