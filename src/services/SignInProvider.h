#pragma once

#include <functional>
#include <optional>
#include <string>

#include "services/SignInTypes.h"

namespace meow {

// The account side of the cloud backend together with the Google account
// plug-in. Completion callbacks and the auth-state listener may run on any
// thread, even before the call that started them returns; CurrentUser may be
// asked from any thread.
class SignInProvider {
 public:
  virtual ~SignInProvider() = default;

  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  // Called whenever the current user may have changed.
  virtual void SetAuthStateListener(std::function<void()> listener) = 0;
  virtual std::optional<AuthUser> CurrentUser() const = 0;

  // Plug-in configuration: ask for an ID token for this web client id.
  virtual bool IsConfigured() const = 0;
  virtual void Configure(const std::string& webClientId) = 0;
  // The interactive Google account prompt.
  virtual void SignInWithGoogle(std::function<void(GoogleSignInResult)> done) = 0;
  // Backend sign-in with a Google credential made from the ID token.
  virtual void SignInWithCredential(const std::string& idToken, std::function<void(AuthResult)> done) = 0;
  // Name of the credential provider, for the log.
  virtual std::string CredentialProvider() const { return "google.com"; }

  virtual void SignOut() = 0;
  virtual void DeleteUser(std::function<void(SignInStatus)> done) = 0;
};

}  // namespace meow
