#pragma once

#include <string>

#include "services/S3ObjectStore.h"
#include "support/NodeServer.h"

namespace meow::test {

// The bucket the test S3 server ("s3.js") is started with.
inline constexpr const char* kS3Bucket = "meow-saves";

// A store speaking to the test S3 server, signed with `secret` (the server's
// own key unless a test tries a wrong one).
inline S3ObjectStore::Config S3TestConfig(const NodeServer& server, const std::string& secret = "S3RVER") {
  S3ObjectStore::Config config;
  config.endpoint = server.Url();
  config.bucket = kS3Bucket;
  config.pathStyle = true;
  config.accessKey = "S3RVER";
  config.secretKey = secret;
  config.timeoutSeconds = 10;
  return config;
}

}  // namespace meow::test
