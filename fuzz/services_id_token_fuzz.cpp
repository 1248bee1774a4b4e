// Feeds arbitrary bytes to the ID token check: split at the first NUL into
// a token and the issuer's key set.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/IdTokenVerifier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string token = input.substr(0, split);
  const std::string keys = split == std::string::npos
                               ? R"({"keys":[{"kty":"RSA","kid":"k","n":"sXch","e":"AQAB"}]})"
                               : input.substr(split + 1);
  meow::IdTokenVerifier::Expected expected;
  expected.issuer = "https://issuer.test";
  expected.audience = "client";
  expected.nonce = "nonce";
  expected.now = 1800000000;
  std::string why;
  meow::IdTokenVerifier::Verify(token, keys, expected, &why);
  return 0;
}
