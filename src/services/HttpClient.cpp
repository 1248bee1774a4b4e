/*
 * Runs one blocking libcurl transfer per call and encodes form data. Send sets up a fresh handle,
 * and libcurl then calls OnHeader and OnBody, which fill the response through a Transfer on Send's
 * stack. Transfer failures come back in the response's error field, not as exceptions.
 */
#include "services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace meow {
namespace {

// curl_global_init must finish before other libcurl use; call_once makes concurrent first senders
// wait for it.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  HttpResponse* response;
  std::size_t limit;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  // Checked before appending, so the body never grows past the limit; a body of exactly the limit
  // passes.
  if (transfer->response->body.size() + length > transfer->limit) {
    transfer->response->tooLarge = true;
    return 0;  // stops the transfer
  }
  transfer->response->body.append(data, length);
  return length;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::string line(data, size * count);
  const std::size_t colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string value = line.substr(colon + 1);
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
    value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
    transfer->response->headers.emplace_back(std::move(name), std::move(value));
  }
  return size * count;
}

}  // namespace

// Returns the first match; a missing header and an empty one look the same to the caller.
std::string HttpResponse::Header(const std::string& lowerName) const {
  for (const auto& [name, value] : headers) {
    if (name == lowerName) return value;
  }
  return {};
}

HttpResponse HttpClient::Send(const HttpRequest& request) {
  GlobalInit();
  HttpResponse response;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    response.error = "cannot start an HTTP transfer";
    return response;
  }
  Transfer transfer{&response, request.maxResponseBytes};
  curl_slist* headerList = nullptr;
  for (const auto& [name, value] : request.headers) headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
  headerList = curl_slist_append(headerList, "Expect:");  // no 100-continue round trip
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(headerList, curl_slist_free_all);

  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Without this libcurl may use signals for timeouts, which does not suit a program with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, request.timeoutSeconds);
  // Connecting gets at most 10 seconds of the total: a timeout of 30 gives 10, a timeout of 5
  // gives 5.
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, std::min(request.timeoutSeconds, 10L));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
  if (request.method == "GET") {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // libcurl does not copy these bytes, so request.body must stay unchanged until the transfer
    // ends; the explicit size lets it contain zero bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  const CURLcode code = curl_easy_perform(h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  if (code != CURLE_OK) {
    response.error = response.tooLarge ? "the answer is larger than allowed" : curl_easy_strerror(code);
    // A cut-off body keeps its status, so Answered() is true although error is set; other failures
    // report 0 even if part of an answer arrived.
    response.status = response.tooLarge ? status : 0;
    return response;
  }
  response.status = status;
  return response;
}

std::string HttpClient::UrlEncode(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes above 127 index kDigits correctly; "/" is 0x2F and becomes "%2F", a space
  // becomes "%20".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kDigits[c >> 4]);
      out.push_back(kDigits[c & 15]);
    }
  }
  return out;
}

std::string HttpClient::FormBody(const HttpHeaders& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body.push_back('&');
    body += UrlEncode(name) + "=" + UrlEncode(value);
  }
  return body;
}

}  // namespace meow
