/*
 * Builds the Authorization header in stages: the request is written in canonical form, its hash
 * goes into the string to sign together with the time and scope, and a key derived from the secret
 * signs that string. The header names are listed both in the canonical request and in the final
 * value, and both lists come from SignedHeaderNames, so they cannot differ. The signer holds only
 * its credentials and scope names.
 */
#include "services/SigV4Signer.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "services/Crypto.h"

namespace meow {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Header values are signed trimmed, inner runs of spaces folded to one.
std::string Trimmed(const std::string& value) {
  std::string out;
  bool space = false;
  for (unsigned char c : value) {
    if (std::isspace(c)) {
      // Whitespace is only remembered here and written before the next visible character, so
      // leading and trailing runs vanish: "  a   b " becomes "a b".
      space = !out.empty();
      continue;
    }
    if (space) out.push_back(' ');
    space = false;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

HttpHeaders SortedHeaders(const HttpHeaders& headers) {
  HttpHeaders sorted;
  for (const auto& [name, value] : headers) sorted.emplace_back(Lower(name), Trimmed(value));
  // Names are lowercased before sorting, because the canonical order is that of the lowercase
  // names.
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

}  // namespace

SigV4Signer::SigV4Signer(std::string accessKey, std::string secretKey, std::string region, std::string service)
    : accessKey_(std::move(accessKey)),
      secretKey_(std::move(secretKey)),
      region_(std::move(region)),
      service_(std::move(service)) {}

std::string SigV4Signer::SignedHeaderNames(const Request& request) {
  std::string names;
  for (const auto& [name, value] : SortedHeaders(request.headers)) {
    if (!names.empty()) names.push_back(';');
    names += name;
  }
  return names;
}

std::string SigV4Signer::CanonicalRequest(const Request& request) {
  std::string out = request.method + "\n" + request.canonicalUri + "\n" + request.canonicalQuery + "\n";
  for (const auto& [name, value] : SortedHeaders(request.headers)) out += name + ":" + value + "\n";
  // Each header line already ends in a newline, so the extra one leaves the blank line that closes
  // the header block.
  out += "\n" + SignedHeaderNames(request) + "\n" + request.payloadHash;
  return out;
}

std::string SigV4Signer::Scope(const std::string& amzDate) const {
  return amzDate.substr(0, 8) + "/" + region_ + "/" + service_ + "/aws4_request";
}

std::string SigV4Signer::StringToSign(const Request& request, const std::string& amzDate) const {
  return "AWS4-HMAC-SHA256\n" + amzDate + "\n" + Scope(amzDate) + "\n" + Crypto::Sha256Hex(CanonicalRequest(request));
}

std::string SigV4Signer::Authorization(const Request& request, const std::string& amzDate) const {
  // Each step's raw HMAC is the key of the next, in the order day, region, service, terminator.
  // The order matches Scope; changing it gives another signature.
  std::string key = Crypto::HmacSha256("AWS4" + secretKey_, amzDate.substr(0, 8));
  key = Crypto::HmacSha256(key, region_);
  key = Crypto::HmacSha256(key, service_);
  key = Crypto::HmacSha256(key, "aws4_request");
  const std::string signature = Crypto::Hex(Crypto::HmacSha256(key, StringToSign(request, amzDate)));
  return "AWS4-HMAC-SHA256 Credential=" + accessKey_ + "/" + Scope(amzDate) +
         ", SignedHeaders=" + SignedHeaderNames(request) + ", Signature=" + signature;
}

std::string SigV4Signer::EncodePath(std::string_view path) {
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    // For the last segment slash is npos, and substr cuts the oversized count at the end of the
    // path.
    out += HttpClient::UrlEncode(std::string(path.substr(start, slash - start)));
    if (slash == std::string_view::npos) return out;
    out.push_back('/');
    start = slash + 1;
  }
}

std::string SigV4Signer::AmzDateNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The formatted time takes 16 characters and a terminating null, which fits in 20.
  char buffer[20];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

}  // namespace meow
