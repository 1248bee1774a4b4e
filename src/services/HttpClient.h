#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace meow {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::string body;
  long timeoutSeconds = 30;
  std::size_t maxResponseBytes = 16u << 20;
};

struct HttpResponse {
  long status = 0;        // 0: no answer (see error)
  std::string body;
  HttpHeaders headers;    // names in lower case
  std::string error;      // transport failure, empty when an answer came
  bool tooLarge = false;  // the body passed maxResponseBytes and was cut off

  bool Answered() const { return status != 0; }
  std::string Header(const std::string& lowerName) const;
};

// Blocking HTTP(S) exchanges over libcurl; safe to call from any thread.
// Redirects are not followed; certificates are always checked.
class HttpClient {
 public:
  HttpClient() = delete;
  static HttpResponse Send(const HttpRequest& request);
  // application/x-www-form-urlencoded body of the pairs.
  static std::string FormBody(const HttpHeaders& fields);
  static std::string UrlEncode(const std::string& text);
};

}  // namespace meow
