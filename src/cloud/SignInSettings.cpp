/*
 * Turns the sign-in settings into a provider. An empty client id ends the work at once with the
 * unavailable provider, before the other settings are read.
 */
#include "cloud/SignInSettings.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Application.h"
#include "engine/base/Paths.h"
#include "engine/base/Settings.h"
#include "services/OidcSignInProvider.h"
#include "services/UnavailableSignInProvider.h"

namespace meow {

std::shared_ptr<SignInProvider> SignInSettings::Make() {
  OidcSignInProvider::Options options;
  options.flow.clientId = Settings::Get("signin.clientId");
  if (options.flow.clientId.empty()) return std::make_shared<UnavailableSignInProvider>();
  options.flow.issuer = Settings::Get("signin.issuer");
  if (options.flow.issuer.empty()) options.flow.issuer = "https://accounts.google.com";
  options.flow.clientSecret = Settings::Get("signin.clientSecret");
  const std::string timeout = Settings::Get("signin.timeoutSeconds");
  // An unset timeout means 300 seconds. A set one is raised to at least 10, so "5" gives 10, and
  // so does text without a leading number, which atol reads as 0.
  options.signInTimeoutSeconds = timeout.empty() ? 300 : std::max(10L, std::atol(timeout.c_str()));
  options.tokenFile = Paths::PersistentDataPath() / "signin-tokens.json";
  options.browser = [](const std::string& url) { return Application::OpenURL(url); };
  return std::make_shared<OidcSignInProvider>(std::move(options));
}

}  // namespace meow
