#pragma once

#include <string>

#include "services/ObjectStore.h"
#include "services/SigV4Signer.h"

namespace meow {

// An S3-compatible bucket over HTTP(S), every request signed with AWS
// Signature V4. The access key and secret are the player's own.
class S3ObjectStore : public ObjectStore {
 public:
  struct Config {
    std::string endpoint;  // "https://s3.eu-west-1.amazonaws.com", "http://127.0.0.1:4568"
    std::string region = "us-east-1";
    std::string bucket;
    bool pathStyle = false;  // endpoint/bucket/key instead of bucket.endpoint/key
    std::string accessKey;
    std::string secretKey;
    long timeoutSeconds = 30;
  };

  explicit S3ObjectStore(Config config);

  StoreResult Put(std::string_view key, std::string_view bytes) override;
  StoreResult Get(std::string_view key, std::size_t maxBytes) override;
  std::string Locate(std::string_view key) const override;

  // False (with the reason) when the endpoint or bucket cannot be used.
  bool IsUsable(std::string* why = nullptr) const;

 private:
  HttpResponse Send(const std::string& method, std::string_view key, std::string_view body, std::size_t maxBytes);
  StoreResult Failure(const HttpResponse& response) const;

  Config config_;
  SigV4Signer signer_;
  std::string scheme_, host_;  // host with its port when one is given
};

}  // namespace meow
