#pragma once

#include <optional>
#include <string>

#include "services/AuthUser.h"

namespace meow {

// How a sign-in step ended. `Unavailable`: this build has no sign-in client.
enum class SignInStatus { Succeeded, Cancelled, Failed, Unavailable };

enum class DependencyStatus { Available, Missing };

struct GoogleSignInResult {
  SignInStatus status = SignInStatus::Failed;
  std::string idToken;
  std::string error;
};

struct AuthResult {
  SignInStatus status = SignInStatus::Failed;
  std::optional<AuthUser> user;
  std::string error;
};

}  // namespace meow
