#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "services/OidcFlow.h"
#include "services/SignInProvider.h"

namespace meow {

// Sign-in with any OpenID Connect issuer in the system browser: the
// authorization code with PKCE comes back to a loopback listener, the ID
// token is checked, and the account (its subject is the user id) is kept in
// a token file between runs. A sign-in that is refused or not finished in
// time ends as cancelled.
class OidcSignInProvider : public SignInProvider {
 public:
  // Opens the page in the player's browser; false when it cannot.
  using BrowserLauncher = std::function<bool(const std::string& url)>;

  struct Options {
    OidcFlow::Config flow;
    std::filesystem::path tokenFile;
    long signInTimeoutSeconds = 300;
    BrowserLauncher browser;
  };

  explicit OidcSignInProvider(Options options);
  ~OidcSignInProvider() override;

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetAuthStateListener(std::function<void()> listener) override;
  std::optional<AuthUser> CurrentUser() const override;
  bool IsConfigured() const override;
  void Configure(const std::string& webClientId) override;
  void SignInWithGoogle(std::function<void(GoogleSignInResult)> done) override;
  void SignInWithCredential(const std::string& idToken, std::function<void(AuthResult)> done) override;
  std::string CredentialProvider() const override;
  void SignOut() override;
  void DeleteUser(std::function<void(SignInStatus)> done) override;

 private:
  GoogleSignInResult RunSignIn(OidcFlow::Config config);
  void RaiseAuthStateChanged();

  Options options_;
  mutable std::mutex mutex_;
  bool configured_ = false;
  std::optional<AuthUser> user_;
  std::optional<OidcFlow::Tokens> pending_;  // checked tokens waiting for SignInWithCredential
  std::function<void()> listener_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  std::thread worker_;
};

}  // namespace meow
