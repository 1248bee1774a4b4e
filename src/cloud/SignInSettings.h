#pragma once

#include <memory>

#include "services/SignInProvider.h"

namespace meow {

// The sign-in the settings ask for: OpenID Connect with "signin.issuer"
// (discovery document) and "signin.clientId" in the system browser, the
// account kept in "signin-tokens.json" of the data folder; without a client
// id, sign-in is not available.
class SignInSettings {
 public:
  SignInSettings() = delete;
  static std::shared_ptr<SignInProvider> Make();
};

}  // namespace meow
