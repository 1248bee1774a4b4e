#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/SignInProvider.h"

namespace meow {

// Deterministic sign-in for tests. The outcomes of the Google prompt and of
// the backend step are set in advance; with `hold` set, completions wait
// until ReleaseHeld() (a slow prompt). Events run on the calling thread.
class ScriptedSignInProvider : public SignInProvider {
 public:
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetAuthStateListener(std::function<void()> listener) override;
  std::optional<AuthUser> CurrentUser() const override;
  bool IsConfigured() const override;
  void Configure(const std::string& webClientId) override;
  void SignInWithGoogle(std::function<void(GoogleSignInResult)> done) override;
  void SignInWithCredential(const std::string& idToken, std::function<void(AuthResult)> done) override;
  void SignOut() override;
  void DeleteUser(std::function<void(SignInStatus)> done) override;

  // Script.
  void SetCurrentUser(std::optional<AuthUser> user);  // no event: the account kept from an earlier run
  void SetGoogleOutcome(SignInStatus status) { googleOutcome_ = status; }
  void SetBackendOutcome(SignInStatus status) { backendOutcome_ = status; }
  void SetUserOnSignIn(AuthUser user) { userOnSignIn_ = std::move(user); }
  void SetDependencyStatus(DependencyStatus status) { dependencies_ = status; }
  void SetHold(bool hold) { hold_ = hold; }
  // Runs the completions held back while `hold` was set.
  void ReleaseHeld();
  // Raises the auth-state listener.
  void RaiseAuthStateChanged();

  int GoogleSignInCount() const { return googleSignInCount_; }
  int CredentialSignInCount() const { return credentialSignInCount_; }
  const std::string& ConfiguredClientId() const { return clientId_; }
  int DeleteCount() const { return deleteCount_; }

 private:
  void Complete(std::function<void()> action);

  mutable std::mutex mutex_;
  std::optional<AuthUser> user_;
  std::function<void()> listener_;
  std::optional<std::string> clientIdSet_;
  std::string clientId_;
  SignInStatus googleOutcome_ = SignInStatus::Succeeded;
  SignInStatus backendOutcome_ = SignInStatus::Succeeded;
  AuthUser userOnSignIn_{"user-1", "Player", false};
  DependencyStatus dependencies_ = DependencyStatus::Available;
  bool hold_ = false;
  std::vector<std::function<void()>> held_;
  int googleSignInCount_ = 0;
  int credentialSignInCount_ = 0;
  int deleteCount_ = 0;
};

}  // namespace meow
