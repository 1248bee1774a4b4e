#include <gtest/gtest.h>

#include "services/SigV4Signer.h"

namespace meow {
namespace {

// The GET Object example of the S3 Signature V4 documentation.
TEST(SigV4SignerTest, SignsThePublishedGetObjectExample) {
  const SigV4Signer signer("AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", "us-east-1");
  SigV4Signer::Request request;
  request.method = "GET";
  request.canonicalUri = "/test.txt";
  request.payloadHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
  request.headers = {{"Host", "examplebucket.s3.amazonaws.com"},
                     {"Range", "bytes=0-9"},
                     {"x-amz-content-sha256", request.payloadHash},
                     {"x-amz-date", "20130524T000000Z"}};
  EXPECT_EQ(SigV4Signer::CanonicalRequest(request),
            "GET\n/test.txt\n\nhost:examplebucket.s3.amazonaws.com\nrange:bytes=0-9\n"
            "x-amz-content-sha256:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
            "x-amz-date:20130524T000000Z\n\nhost;range;x-amz-content-sha256;x-amz-date\n"
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(signer.Authorization(request, "20130524T000000Z"),
            "AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request, "
            "SignedHeaders=host;range;x-amz-content-sha256;x-amz-date, "
            "Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");
}

TEST(SigV4SignerTest, PathEncodingKeepsSlashesAndUnreservedOnly) {
  EXPECT_EQ(SigV4Signer::EncodePath("/UserData/a-b_c.~/x y+z.xml"), "/UserData/a-b_c.~/x%20y%2Bz.xml");
  EXPECT_EQ(SigV4Signer::EncodePath("/\xed\x95\x9c"), "/%ED%95%9C");
}

}  // namespace
}  // namespace meow
