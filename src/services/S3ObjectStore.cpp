/*
 * Stores and fetches objects in an S3-style bucket with one signed HTTP request per call. The
 * constructor splits the endpoint into scheme and host without reporting errors; Put and Get check
 * the key and then IsUsable before anything is sent. Send builds and signs the request, and
 * Failure turns an unsuccessful answer into a StoreResult.
 */
#include "services/S3ObjectStore.h"

#include "services/Crypto.h"
#include "services/ObjectKey.h"

namespace meow {
namespace {

// The text of <tag> in an S3 error document, or empty.
std::string XmlField(const std::string& body, const std::string& tag) {
  // The added 2 skips the angle brackets. For tag Code in "<Code>NoSuchKey</Code>", open is 0,
  // start is 6 and close is 15, which gives the 9 characters of NoSuchKey. Text over 200
  // characters counts as absent, which keeps error messages short.
  const std::size_t open = body.find("<" + tag + ">");
  if (open == std::string::npos) return {};
  const std::size_t start = open + tag.size() + 2;
  const std::size_t close = body.find("</" + tag + ">", start);
  if (close == std::string::npos || close - start > 200) return {};
  return body.substr(start, close - start);
}

bool IsBucketName(const std::string& bucket) {
  if (bucket.size() < 3 || bucket.size() > 63) return false;
  for (char c : bucket) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
  }
  return true;
}

}  // namespace

S3ObjectStore::S3ObjectStore(Config config)
    : config_(std::move(config)), signer_(config_.accessKey, config_.secretKey, config_.region) {
  std::string endpoint = config_.endpoint;
  while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
  const std::size_t colon = endpoint.find("://");
  if (colon != std::string::npos) {
    scheme_ = endpoint.substr(0, colon);
    host_ = endpoint.substr(colon + 3);
  }
  if (!config_.pathStyle && !host_.empty()) host_ = config_.bucket + "." + host_;
}

bool S3ObjectStore::IsUsable(std::string* why) const {
  std::string reason;
  if (scheme_ != "https" && scheme_ != "http") reason = "the endpoint must start with https:// or http://";
  else if (host_.empty() || host_.find_first_of("/?#@ ") != std::string::npos) reason = "the endpoint has no plain host";
  else if (!IsBucketName(config_.bucket)) reason = "the bucket name is not valid";
  else if (config_.accessKey.empty() || config_.secretKey.empty()) reason = "no access key or secret is set";
  // why is overwritten on success too, with an empty string.
  if (why) *why = reason;
  return reason.empty();
}

// Builds the address by the same rule as Send, but checks neither the key nor the configuration.
std::string S3ObjectStore::Locate(std::string_view key) const {
  const std::string path = config_.pathStyle ? "/" + config_.bucket + "/" + std::string(key) : "/" + std::string(key);
  return scheme_ + "://" + host_ + SigV4Signer::EncodePath(path);
}

HttpResponse S3ObjectStore::Send(const std::string& method, std::string_view key, std::string_view body,
                                 std::size_t maxBytes) {
  const std::string path = config_.pathStyle ? "/" + config_.bucket + "/" + std::string(key) : "/" + std::string(key);
  // The time is read once, because the x-amz-date header and the signature must agree on it.
  const std::string amzDate = SigV4Signer::AmzDateNow();
  SigV4Signer::Request signed_;
  signed_.method = method;
  signed_.canonicalUri = SigV4Signer::EncodePath(path);
  signed_.payloadHash = Crypto::Sha256Hex(body);
  signed_.headers = {{"host", host_}, {"x-amz-content-sha256", signed_.payloadHash}, {"x-amz-date", amzDate}};
  // Added before the headers are copied into the request, so the content type is signed as well.
  if (method == "PUT") signed_.headers.emplace_back("content-type", "application/octet-stream");

  HttpRequest request;
  request.method = method;
  // Reuses the encoded path that was signed; a different encoding in the URL would make the
  // signature fail.
  request.url = scheme_ + "://" + host_ + signed_.canonicalUri;
  request.headers = signed_.headers;
  // Authorization is added only to the outgoing headers, since it is computed from the signed
  // ones.
  request.headers.emplace_back("Authorization", signer_.Authorization(signed_, amzDate));
  request.body = std::string(body);
  request.timeoutSeconds = config_.timeoutSeconds;
  request.maxResponseBytes = maxBytes;
  return HttpClient::Send(request);
}

// Without an HTTP answer the transport error is passed on. Otherwise the text joins the status and
// the S3 code, as in "HTTP 404 NoSuchKey"; 401 and 403 become Denied, 404 becomes NotFound and the
// rest Failed.
StoreResult S3ObjectStore::Failure(const HttpResponse& response) const {
  if (!response.Answered()) return StoreResult::Fail(StoreResult::Status::Failed, response.error);
  std::string text = "HTTP " + std::to_string(response.status);
  const std::string code = XmlField(response.body, "Code");
  if (!code.empty()) text += " " + code;
  StoreResult::Status status = StoreResult::Status::Failed;
  if (response.status == 403 || response.status == 401) status = StoreResult::Status::Denied;
  if (response.status == 404) status = StoreResult::Status::NotFound;
  return StoreResult::Fail(status, text, response.status);
}

StoreResult S3ObjectStore::Put(std::string_view key, std::string_view bytes) {
  std::string why;
  if (!ObjectKey::IsValid(key)) return StoreResult::Fail(StoreResult::Status::Refused, "the key is not allowed");
  if (!IsUsable(&why)) return StoreResult::Fail(StoreResult::Status::Failed, why);
  // The limit of 65536 bytes applies to the reply, not to the uploaded bytes.
  const HttpResponse response = Send("PUT", key, bytes, 64u << 10);
  if (response.status != 200) return Failure(response);
  StoreResult result;
  result.status = StoreResult::Status::Ok;
  result.httpStatus = response.status;
  return result;
}

StoreResult S3ObjectStore::Get(std::string_view key, std::size_t maxBytes) {
  std::string why;
  if (!ObjectKey::IsValid(key)) return StoreResult::Fail(StoreResult::Status::Refused, "the key is not allowed");
  if (!IsUsable(&why)) return StoreResult::Fail(StoreResult::Status::Failed, why);
  const HttpResponse response = Send("GET", key, {}, maxBytes);
  // Tested before the status, so an answer over the limit is reported as TooLarge whatever its
  // status.
  if (response.tooLarge) return StoreResult::Fail(StoreResult::Status::TooLarge, "the object is larger than allowed");
  if (response.status != 200) return Failure(response);
  StoreResult result;
  result.status = StoreResult::Status::Ok;
  result.httpStatus = response.status;
  result.bytes = response.body;
  return result;
}

}  // namespace meow
