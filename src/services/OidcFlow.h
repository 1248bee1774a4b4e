#pragma once

#include <map>
#include <optional>
#include <string>

#include "services/IdTokenVerifier.h"

namespace meow {

// OAuth 2.0 authorization code with PKCE for an installed app against an
// OpenID Connect issuer found through its discovery document. Blocking
// calls; no token, code or secret ever reaches the log or `why`.
class OidcFlow {
 public:
  struct Config {
    std::string issuer;
    std::string clientId;
    std::string clientSecret;  // installed-app clients of some issuers have one; may be empty
    std::string scope = "openid profile";
    long timeoutSeconds = 30;
  };
  // One attempt: what the answer must carry and what proves it is ours.
  struct Session {
    std::string state, nonce, codeVerifier, redirectUri;
  };
  struct Tokens {
    std::string idToken, refreshToken;
    IdTokenClaims claims;
  };
  enum class Answer { Code, Cancelled, Failed };

  explicit OidcFlow(Config config) : config_(std::move(config)) {}

  // Reads the discovery document; its issuer must be the configured one.
  bool Discover(std::string* why);
  Session NewSession(int loopbackPort) const;
  std::string AuthorizationUrl(const Session& session) const;
  // Sorts out the redirect's query: a code with our state, the player's
  // refusal, or anything else (a failure).
  Answer ReadCallback(const std::string& query, const Session& session, std::string* code, std::string* why) const;
  // Trades the code for tokens and checks the ID token.
  std::optional<Tokens> Exchange(const std::string& code, const Session& session, std::string* why) const;

  static std::map<std::string, std::string> ParseQuery(const std::string& query);
  const Config& GetConfig() const { return config_; }

 private:
  Config config_;
  std::string authorizationEndpoint_, tokenEndpoint_, jwksUri_;
};

}  // namespace meow
