#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "services/Crypto.h"
#include "services/IdTokenVerifier.h"

namespace meow {
namespace {

using Json = nlohmann::json;
constexpr std::int64_t kNow = 1800000000;

// An RSA key pair of the test issuer: signs tokens, publishes its key set.
class TestKey {
 public:
  TestKey() : key_(EVP_RSA_gen(2048), EVP_PKEY_free) {}

  Json Jwk(const std::string& kid) const {
    return {{"kty", "RSA"}, {"kid", kid}, {"use", "sig"}, {"alg", "RS256"}, {"n", Param(OSSL_PKEY_PARAM_RSA_N)},
            {"e", Param(OSSL_PKEY_PARAM_RSA_E)}};
  }
  std::string Sign(const Json& header, const Json& claims) const {
    const std::string input = Crypto::Base64UrlEncode(header.dump()) + "." + Crypto::Base64UrlEncode(claims.dump());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t length = 0;
    EVP_DigestSignInit(md.get(), nullptr, EVP_sha256(), nullptr, key_.get());
    EVP_DigestSign(md.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(input.data()), input.size());
    std::string signature(length, '\0');
    EVP_DigestSign(md.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(input.data()), input.size());
    signature.resize(length);
    return input + "." + Crypto::Base64UrlEncode(signature);
  }

 private:
  std::string Param(const char* name) const {
    BIGNUM* bn = nullptr;
    EVP_PKEY_get_bn_param(key_.get(), name, &bn);
    std::string bytes(static_cast<std::size_t>(BN_num_bytes(bn)), '\0');
    BN_bn2bin(bn, reinterpret_cast<unsigned char*>(bytes.data()));
    BN_free(bn);
    return Crypto::Base64UrlEncode(bytes);
  }
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

const TestKey& IssuerKey() {
  static const TestKey key;
  return key;
}
const TestKey& OtherKey() {
  static const TestKey key;
  return key;
}

Json GoodClaims() {
  return {{"iss", "https://issuer.test"}, {"aud", "meow-client"}, {"sub", "cat-42"}, {"name", "Mina"},
          {"nonce", "n-0123"}, {"iat", kNow - 10}, {"exp", kNow + 3600}};
}
const Json kHeader = {{"alg", "RS256"}, {"kid", "k1"}};

IdTokenVerifier::Expected Expect() {
  IdTokenVerifier::Expected expected;
  expected.issuer = "https://issuer.test";
  expected.audience = "meow-client";
  expected.nonce = "n-0123";
  expected.now = kNow;
  return expected;
}

std::string KeySet() { return Json{{"keys", {IssuerKey().Jwk("k1")}}}.dump(); }

TEST(IdTokenVerifierTest, AGoodTokenGivesItsSubject) {
  std::string why;
  const std::optional<IdTokenClaims> claims =
      IdTokenVerifier::Verify(IssuerKey().Sign(kHeader, GoodClaims()), KeySet(), Expect(), &why);
  ASSERT_TRUE(claims) << why;
  EXPECT_EQ(claims->subject, "cat-42");
  EXPECT_EQ(claims->name, "Mina");
}

struct BadTokenCase {
  const char* name;
  std::function<std::string()> token;
  const char* reason;  // part of the refusal
};

void PrintTo(const BadTokenCase& c, std::ostream* out) { *out << c.name; }

class BadIdTokenTest : public ::testing::TestWithParam<BadTokenCase> {};

TEST_P(BadIdTokenTest, IsRefusedForTheRightReason) {
  std::string why;
  EXPECT_FALSE(IdTokenVerifier::Verify(GetParam().token(), KeySet(), Expect(), &why));
  EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

std::string WithClaim(const char* key, Json value) {
  Json claims = GoodClaims();
  claims[key] = std::move(value);
  return IssuerKey().Sign(kHeader, claims);
}

std::string WithoutClaim(const char* key) {
  Json claims = GoodClaims();
  claims.erase(key);
  return IssuerKey().Sign(kHeader, claims);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadIdTokenTest,
    ::testing::Values(
        BadTokenCase{"SignedByAnotherKey", [] { return OtherKey().Sign(kHeader, GoodClaims()); }, "signature"},
        BadTokenCase{"PayloadChangedAfterSigning",
                     [] {
                       std::string token = IssuerKey().Sign(kHeader, GoodClaims());
                       Json claims = GoodClaims();
                       claims["sub"] = "someone-else";
                       const std::size_t dot1 = token.find('.'), dot2 = token.rfind('.');
                       return token.substr(0, dot1 + 1) + Crypto::Base64UrlEncode(claims.dump()) + token.substr(dot2);
                     },
                     "signature"},
        BadTokenCase{"UnsignedAlgNone",
                     [] {
                       return Crypto::Base64UrlEncode(R"({"alg":"none"})") + "." +
                              Crypto::Base64UrlEncode(GoodClaims().dump()) + ".";
                     },
                     "RS256"},
        BadTokenCase{"UnknownKeyId", [] { return IssuerKey().Sign({{"alg", "RS256"}, {"kid", "k9"}}, GoodClaims()); },
                     "signature"},
        BadTokenCase{"AnotherIssuer", [] { return WithClaim("iss", "https://evil.test"); }, "issuer"},
        BadTokenCase{"AnotherAudience", [] { return WithClaim("aud", "other-client"); }, "client"},
        BadTokenCase{"AudienceListWithAnotherParty",
                     [] {
                       Json claims = GoodClaims();
                       claims["aud"] = {"meow-client", "other-client"};
                       claims["azp"] = "other-client";
                       return IssuerKey().Sign(kHeader, claims);
                     },
                     "another party"},
        BadTokenCase{"Expired", [] { return WithClaim("exp", kNow - 600); }, "expired"},
        BadTokenCase{"NoExpiry", [] { return WithoutClaim("exp"); }, "expired"},
        BadTokenCase{"IssuedInTheFuture", [] { return WithClaim("iat", kNow + 3600); }, "future"},
        BadTokenCase{"AnotherNonce", [] { return WithClaim("nonce", "n-9999"); }, "nonce"},
        BadTokenCase{"NoNonce", [] { return WithoutClaim("nonce"); }, "nonce"},
        BadTokenCase{"NoSubject", [] { return WithoutClaim("sub"); }, "subject"},
        BadTokenCase{"NotAToken", [] { return std::string("abc.def"); }, "not a signed token"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace meow
