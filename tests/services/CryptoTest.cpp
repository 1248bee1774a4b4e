/*
 * Checks digests against known values, unpadded URL-safe base64 in both directions, and the length
 * and difference of random bytes.
 */
#include <gtest/gtest.h>

#include "services/Crypto.h"

namespace meow {
namespace {

TEST(CryptoTest, DigestsMatchPublishedVectors) {
  EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Crypto::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Crypto::Hex(Crypto::HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(CryptoTest, Base64UrlRoundTripsEveryTailLength) {
  struct Case {
    std::string bytes, text;
  };
  const Case cases[] = {{"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"\xfb\xff", "-_8"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Crypto::Base64UrlEncode(c.bytes), c.text);
    EXPECT_EQ(Crypto::Base64UrlDecode(c.text), c.bytes);
  }
  // A lone character holds 6 bits, less than a byte; padding and the standard alphabet's + are
  // refused; in Zh, h is 100001, so the four bits left over are not zero, as they are in Zg.
  for (const char* bad : {"Z", "Zm9v=", "Zm+v", "Zh"}) EXPECT_FALSE(Crypto::Base64UrlDecode(bad)) << bad;
}

TEST(CryptoTest, RandomBytesDiffer) {
  const std::string a = Crypto::RandomBytes(32), b = Crypto::RandomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace meow
