/*
 * Runs the client side of an OpenID Connect sign-in with the authorization code flow and PKCE.
 * Discover must succeed first, since it fills in the endpoints that AuthorizationUrl and Exchange
 * use. NewSession makes the one-time values, ReadCallback checks the query the browser brings
 * back, and Exchange trades the code for tokens and has the ID token verified. The same Session
 * must go through all these steps. A failing step writes its reason to why, which must not be
 * null.
 */
#include "services/OidcFlow.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "services/Crypto.h"
#include "services/HttpClient.h"
#include "services/LoopbackListener.h"

namespace meow {
namespace {

using Json = nlohmann::json;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes form encoding: "a+b%3D" becomes "a b=". A '%' without two hex digits after it is kept as
// it stands.
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// A missing field and one that is not a string both give an empty text, so callers need only test
// for empty.
std::string Text(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IsWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

// Equal texts, compared in time that does not depend on where they differ.
bool SameSecret(const std::string& a, const std::string& b) {
  // With the sizes known to be equal, the loop can index both texts.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Collects the differing bits of each pair of bytes and does not stop at the first difference,
  // which would show in the timing.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

std::map<std::string, std::string> OidcFlow::ParseQuery(const std::string& query) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  while (start <= query.size()) {
    const std::size_t end = std::min(query.find('&', start), query.size());
    const std::string_view pair = std::string_view(query).substr(start, end - start);
    const std::size_t eq = pair.find('=');
    // The pair is split before decoding, so an encoded '&' or '=' stays inside its value. emplace
    // keeps the first of repeated names: "a=1&a=2" gives 1. A name without '=' gets an empty
    // value.
    if (!pair.empty()) fields.emplace(Decode(pair.substr(0, eq)), eq == pair.npos ? "" : Decode(pair.substr(eq + 1)));
    // After the last pair start becomes size + 1, which ends the loop; an empty query makes one
    // round and adds nothing.
    start = end + 1;
  }
  return fields;
}

bool OidcFlow::Discover(std::string* why) {
  // Only this copy loses its trailing slashes, to avoid a double slash in the URL; the comparison
  // below uses the configured issuer as written.
  std::string issuer = config_.issuer;
  while (!issuer.empty() && issuer.back() == '/') issuer.pop_back();
  HttpRequest request;
  request.url = issuer + "/.well-known/openid-configuration";
  request.timeoutSeconds = config_.timeoutSeconds;
  request.maxResponseBytes = 256 * 1024;
  const HttpResponse response = HttpClient::Send(request);
  if (response.status != 200) {
    *why = "discovery: " + (response.Answered() ? "HTTP " + std::to_string(response.status) : response.error);
    return false;
  }
  // With exceptions turned off, parse reports bad input as a discarded value instead of throwing.
  const Json json = Json::parse(response.body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    *why = "discovery: not a JSON document";
    return false;
  }
  // The match is exact, down to a trailing slash. Exchange hands the same configured issuer to the
  // token check.
  if (Text(json, "issuer") != config_.issuer) {
    *why = "discovery: the document names another issuer";
    return false;
  }
  // The members are overwritten before they are checked, so they are usable only after a true
  // return.
  authorizationEndpoint_ = Text(json, "authorization_endpoint");
  tokenEndpoint_ = Text(json, "token_endpoint");
  jwksUri_ = Text(json, "jwks_uri");
  if (!IsWebAddress(authorizationEndpoint_) || !IsWebAddress(tokenEndpoint_) || !IsWebAddress(jwksUri_)) {
    *why = "discovery: an endpoint is missing";
    return false;
  }
  return true;
}

OidcFlow::Session OidcFlow::NewSession(int loopbackPort) const {
  Session session;
  session.state = Crypto::Base64UrlEncode(Crypto::RandomBytes(24));
  session.nonce = Crypto::Base64UrlEncode(Crypto::RandomBytes(24));
  // 48 random bytes encode to 64 characters, within the 43 to 128 that PKCE allows for a verifier.
  session.codeVerifier = Crypto::Base64UrlEncode(Crypto::RandomBytes(48));
  // The port must be that of a listener already open, because the browser is sent to this address.
  session.redirectUri = "http://127.0.0.1:" + std::to_string(loopbackPort) + LoopbackListener::kPath;
  return session;
}

std::string OidcFlow::AuthorizationUrl(const Session& session) const {
  // The issuer gets only the hash here and the verifier itself in Exchange, which ties the code to
  // this session.
  const std::string challenge = Crypto::Base64UrlEncode(Crypto::Sha256(session.codeVerifier));
  // The endpoint may already have a query, which the parameters then extend.
  const char joint = authorizationEndpoint_.find('?') == std::string::npos ? '?' : '&';
  return authorizationEndpoint_ + joint +
         HttpClient::FormBody({{"response_type", "code"},
                               {"client_id", config_.clientId},
                               {"redirect_uri", session.redirectUri},
                               {"scope", config_.scope},
                               {"state", session.state},
                               {"nonce", session.nonce},
                               {"code_challenge", challenge},
                               {"code_challenge_method", "S256"}});
}

OidcFlow::Answer OidcFlow::ReadCallback(const std::string& query, const Session& session, std::string* code,
                                        std::string* why) const {
  const std::map<std::string, std::string> fields = ParseQuery(query);
  const auto field = [&fields](const char* key) {
    const auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  };
  // The state comes before all other fields, so an error or code belonging to another sign-in is
  // not taken for this one. A missing state reads as empty and does not match.
  if (!SameSecret(field("state"), session.state)) {
    *why = "the answer does not carry this sign-in's state";
    return Answer::Failed;
  }
  if (const std::string error = field("error"); !error.empty()) {
    *why = "the issuer answered " + error.substr(0, 64);
    // access_denied is the standard answer when the user declines, so it counts as a cancellation
    // and not as a failure.
    return error == "access_denied" ? Answer::Cancelled : Answer::Failed;
  }
  *code = field("code");
  if (code->empty()) {
    *why = "the answer has no code";
    return Answer::Failed;
  }
  return Answer::Code;
}

std::optional<OidcFlow::Tokens> OidcFlow::Exchange(const std::string& code, const Session& session,
                                                   std::string* why) const {
  // redirect_uri has to repeat the one sent in AuthorizationUrl, and code_verifier is the text
  // whose hash went with it.
  HttpHeaders form = {{"grant_type", "authorization_code"},
                      {"code", code},
                      {"redirect_uri", session.redirectUri},
                      {"client_id", config_.clientId},
                      {"code_verifier", session.codeVerifier}};
  // A client without a secret leaves the field out instead of sending it empty.
  if (!config_.clientSecret.empty()) form.emplace_back("client_secret", config_.clientSecret);
  HttpRequest request;
  request.method = "POST";
  request.url = tokenEndpoint_;
  request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}};
  request.body = HttpClient::FormBody(form);
  request.timeoutSeconds = config_.timeoutSeconds;
  request.maxResponseBytes = 256 * 1024;
  const HttpResponse response = HttpClient::Send(request);
  // Parsed before the status is tested, because an error reply may carry JSON whose "error" field
  // goes into the message.
  const Json json = Json::parse(response.body, nullptr, false);
  if (response.status != 200 || json.is_discarded() || !json.is_object()) {
    std::string error = json.is_object() ? Text(json, "error").substr(0, 64) : std::string();
    *why = "token exchange: " + (response.Answered() ? "HTTP " + std::to_string(response.status) : response.error) +
           (error.empty() ? "" : " " + error);
    return std::nullopt;
  }
  Tokens tokens;
  tokens.idToken = Text(json, "id_token");
  // The refresh token is optional and may stay empty; the ID token is required.
  tokens.refreshToken = Text(json, "refresh_token");
  if (tokens.idToken.empty()) {
    *why = "token exchange: no ID token";
    return std::nullopt;
  }
  // The key set is fetched anew for each exchange, so keys the issuer has changed are picked up.
  HttpRequest keys;
  keys.url = jwksUri_;
  keys.timeoutSeconds = config_.timeoutSeconds;
  keys.maxResponseBytes = 256 * 1024;
  const HttpResponse keySet = HttpClient::Send(keys);
  if (keySet.status != 200) {
    *why = "the issuer's key set cannot be fetched";
    return std::nullopt;
  }
  IdTokenVerifier::Expected expected;
  expected.issuer = config_.issuer;
  expected.audience = config_.clientId;
  expected.nonce = session.nonce;
  // leewaySeconds keeps its default of 120.
  expected.now = static_cast<std::int64_t>(std::time(nullptr));
  std::optional<IdTokenClaims> claims = IdTokenVerifier::Verify(tokens.idToken, keySet.body, expected, why);
  if (!claims) {
    *why = "ID token: " + *why;
    return std::nullopt;
  }
  // Claims are filled in only after verification, so returned tokens always have checked claims.
  tokens.claims = std::move(*claims);
  return tokens;
}

}  // namespace meow
