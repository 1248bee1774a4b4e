/*
 * Checks a signed identity token against an issuer's key set and returns its claims. Verify splits
 * the token at its dots, decodes the header and claims, looks for an RSA key that confirms the
 * signature, and only then compares issuer, audience, times and nonce. The first failing check
 * ends the work with a reason. The helpers return empty results for missing or malformed values,
 * and the check at hand decides whether absence is a refusal.
 */
#include "services/IdTokenVerifier.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "services/Crypto.h"

namespace meow {
namespace {

using Json = nlohmann::json;

std::optional<Json> JsonPart(std::string_view part) {
  const std::optional<std::string> bytes = Crypto::Base64UrlDecode(part);
  if (!bytes) return std::nullopt;
  // With exceptions turned off a syntax error yields a discarded value, which has to be tested
  // for.
  Json json = Json::parse(*bytes, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

// A missing member and one of another type both read as empty text, so callers cannot tell them
// apart.
std::string Text(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An RSA public key from a JWK's modulus and exponent.
std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> RsaKey(const Json& jwk) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> none(nullptr, EVP_PKEY_free);
  const std::optional<std::string> n = Crypto::Base64UrlDecode(Text(jwk, "n"));
  const std::optional<std::string> e = Crypto::Base64UrlDecode(Text(jwk, "e"));
  if (!n || !e || n->empty() || e->empty()) return none;
  std::unique_ptr<BIGNUM, decltype(&BN_free)> bn(BN_bin2bn(reinterpret_cast<const unsigned char*>(n->data()),
                                                           static_cast<int>(n->size()), nullptr),
                                                 BN_free);
  std::unique_ptr<BIGNUM, decltype(&BN_free)> be(BN_bin2bn(reinterpret_cast<const unsigned char*>(e->data()),
                                                           static_cast<int>(e->size()), nullptr),
                                                 BN_free);
  // The builder refers to bn and be without copying them until OSSL_PARAM_BLD_to_param runs, so
  // both must live at least that long.
  std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> build(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
  if (!bn || !be || !build || !OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, bn.get()) ||
      !OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, be.get())) {
    return none;
  }
  std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(build.get()), OSSL_PARAM_free);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr),
                                                                 EVP_PKEY_CTX_free);
  EVP_PKEY* key = nullptr;
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
    return none;
  }
  return {key, EVP_PKEY_free};
}

bool Rs256Valid(EVP_PKEY* key, std::string_view signedPart, const std::string& signature) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Only 1 means a match: EVP_DigestVerify gives 0 for a wrong signature and may give a negative
  // value for other errors, which would pass as true in a plain test.
  return md && EVP_DigestVerifyInit(md.get(), nullptr, EVP_sha256(), nullptr, key) == 1 &&
         EVP_DigestVerify(md.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size()) == 1;
}

bool HasAudience(const Json& claims, const std::string& audience) {
  const auto aud = claims.find("aud");
  if (aud == claims.end()) return false;
  // The claim may be one string or a list of them; in a list one match is enough.
  if (aud->is_string()) return *aud == audience;
  if (!aud->is_array()) return false;
  for (const Json& item : *aud) {
    if (item.is_string() && item == audience) return true;
  }
  return false;
}

std::optional<std::int64_t> Seconds(const Json& claims, const char* key) {
  const auto it = claims.find(key);
  if (it == claims.end() || !it->is_number()) return std::nullopt;
  return it->get<std::int64_t>();
}

}  // namespace

std::optional<IdTokenClaims> IdTokenVerifier::Verify(const std::string& token, const std::string& jwksJson,
                                                     const Expected& expected, std::string* why) {
  const auto fail = [why](const char* reason) -> std::optional<IdTokenClaims> {
    if (why) *why = reason;
    return std::nullopt;
  };
  const std::size_t dot1 = token.find('.');
  const std::size_t dot2 = dot1 == std::string::npos ? dot1 : token.find('.', dot1 + 1);
  // Exactly two dots are required, giving header, claims and signature; a third dot is refused.
  if (dot2 == std::string::npos || token.find('.', dot2 + 1) != std::string::npos) return fail("not a signed token");
  const std::optional<Json> header = JsonPart(std::string_view(token).substr(0, dot1));
  const std::optional<Json> claims = JsonPart(std::string_view(token).substr(dot1 + 1, dot2 - dot1 - 1));
  const std::optional<std::string> signature = Crypto::Base64UrlDecode(std::string_view(token).substr(dot2 + 1));
  if (!header || !claims || !signature) return fail("the token cannot be read");
  // The signature is checked below as RSA with SHA-256 whatever the header says, so a token naming
  // another algorithm is refused first.
  if (Text(*header, "alg") != "RS256") return fail("the token is not signed with RS256");

  const Json keys = Json::parse(jwksJson, nullptr, false);
  if (keys.is_discarded() || !keys.is_object() || !keys.contains("keys") || !keys["keys"].is_array()) {
    return fail("the issuer's key set cannot be read");
  }
  const std::string kid = Text(*header, "kid");
  bool verified = false;
  for (const Json& jwk : keys["keys"]) {
    if (!jwk.is_object() || Text(jwk, "kty") != "RSA") continue;
    // A token with a kid is tried only against keys of that kid; without one every RSA signing key
    // gets a try until one matches.
    if (!kid.empty() && Text(jwk, "kid") != kid) continue;
    if (const std::string use = Text(jwk, "use"); !use.empty() && use != "sig") continue;
    auto key = RsaKey(jwk);
    // The signature covers the header and claims exactly as encoded, with the dot between them, so
    // the raw text is used and not the parsed JSON.
    if (key && Rs256Valid(key.get(), std::string_view(token).substr(0, dot2), *signature)) {
      verified = true;
      break;
    }
  }
  if (!verified) return fail("the signature does not match a key of the issuer");

  if (Text(*claims, "iss") != expected.issuer) return fail("the token comes from another issuer");
  if (!HasAudience(*claims, expected.audience)) return fail("the token is for another client");
  // A token without azp passes; one that names it must name this client.
  if (const std::string azp = Text(*claims, "azp"); !azp.empty() && azp != expected.audience) {
    return fail("the token was issued to another party");
  }
  const std::optional<std::int64_t> exp = Seconds(*claims, "exp");
  // With a leeway of 60 and exp 1000 the token is accepted up to now 1060 and refused from 1061; a
  // missing exp is refused.
  if (!exp || *exp + expected.leewaySeconds < expected.now) return fail("the token has expired");
  const std::optional<std::int64_t> iat = Seconds(*claims, "iat");
  // The same leeway allows for a local clock that runs behind: iat 1000 is accepted from now 940.
  if (!iat || *iat - expected.leewaySeconds > expected.now) return fail("the token is issued in the future");
  // An empty expected nonce is refused, since a token without a nonce would otherwise equal it.
  if (expected.nonce.empty() || Text(*claims, "nonce") != expected.nonce) return fail("the nonce does not match");
  IdTokenClaims result;
  result.subject = Text(*claims, "sub");
  result.name = Text(*claims, "name");
  result.expiresAt = *exp;
  if (result.subject.empty()) return fail("the token names no subject");
  return result;
}

}  // namespace meow
