#pragma once

#include <string>
#include <string_view>

#include "services/HttpClient.h"

namespace meow {

// AWS Signature Version 4 for one request with headers (no query string
// signing beyond the canonical query given).
class SigV4Signer {
 public:
  struct Request {
    std::string method;
    std::string canonicalUri;    // already URI-encoded path, "/" at least
    std::string canonicalQuery;  // already sorted and encoded, may be empty
    HttpHeaders headers;         // every header to sign, "host" included
    std::string payloadHash;     // hex SHA-256 of the body
  };

  SigV4Signer(std::string accessKey, std::string secretKey, std::string region, std::string service = "s3");

  // The value of the Authorization header for the request made at
  // amzDate ("YYYYMMDDTHHMMSSZ"); the request's headers must already hold
  // x-amz-date with that value.
  std::string Authorization(const Request& request, const std::string& amzDate) const;

  static std::string CanonicalRequest(const Request& request);
  std::string StringToSign(const Request& request, const std::string& amzDate) const;
  // Path segment encoding of S3 keys: unreserved characters kept, '/' kept.
  static std::string EncodePath(std::string_view path);
  // "YYYYMMDDTHHMMSSZ" of the current UTC time.
  static std::string AmzDateNow();

 private:
  std::string Scope(const std::string& amzDate) const;
  static std::string SignedHeaderNames(const Request& request);

  std::string accessKey_, secretKey_, region_, service_;
};

}  // namespace meow
