#pragma once

#include "services/SignInProvider.h"

namespace meow {

// Sign-in of a build without a sign-in client: nobody is ever signed in and
// every sign-in reports `Unavailable` at once.
class UnavailableSignInProvider : public SignInProvider {
 public:
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetAuthStateListener(std::function<void()>) override {}
  std::optional<AuthUser> CurrentUser() const override { return std::nullopt; }
  bool IsConfigured() const override { return true; }
  void Configure(const std::string&) override {}
  void SignInWithGoogle(std::function<void(GoogleSignInResult)> done) override;
  void SignInWithCredential(const std::string& idToken, std::function<void(AuthResult)> done) override;
  void SignOut() override {}
  void DeleteUser(std::function<void(SignInStatus)> done) override;
};

}  // namespace meow
