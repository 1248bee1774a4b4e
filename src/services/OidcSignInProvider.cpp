/*
 * Runs a browser sign-in on a worker thread and keeps the resulting account in memory and in a
 * token file. SignInWithGoogle ends with checked tokens parked in pending_; the caller then hands
 * the same ID token to SignInWithCredential, which saves the account and makes it the current
 * user. mutex_ guards the user, the parked tokens, the listener and the configured client id, and
 * callbacks run after it is released.
 */
#include "services/OidcSignInProvider.h"

#include "services/LoopbackListener.h"
#include "services/TokenFile.h"

namespace meow {

// Restores the account of an earlier run, so a user can be present before any sign-in. The
// listener is not raised for it.
OidcSignInProvider::OidcSignInProvider(Options options) : options_(std::move(options)) {
  if (std::optional<TokenFile::Account> account = TokenFile::Load(options_.tokenFile)) {
    user_ = AuthUser{account->subject, account->name, false};
  }
}

OidcSignInProvider::~OidcSignInProvider() {
  // stop_ is set before the join because the worker passes it to its wait for the callback. The
  // join is needed since the worker uses this object, and destroying a joinable std::thread ends
  // the process.
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void OidcSignInProvider::CheckDependencies(std::function<void(DependencyStatus)> done) {
  if (done) done(DependencyStatus::Available);
}

void OidcSignInProvider::SetAuthStateListener(std::function<void()> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

// Calls a copy of the listener with the mutex released, so the listener may call CurrentUser or
// replace itself without deadlocking on the non-recursive mutex.
void OidcSignInProvider::RaiseAuthStateChanged() {
  std::function<void()> listener;
  {
    std::lock_guard lock(mutex_);
    listener = listener_;
  }
  if (listener) listener();
}

std::optional<AuthUser> OidcSignInProvider::CurrentUser() const {
  std::lock_guard lock(mutex_);
  return user_;
}

bool OidcSignInProvider::IsConfigured() const {
  std::lock_guard lock(mutex_);
  return configured_;
}

void OidcSignInProvider::Configure(const std::string& webClientId) {
  std::lock_guard lock(mutex_);
  // An empty id keeps the one given in the options.
  if (!webClientId.empty()) options_.flow.clientId = webClientId;
  configured_ = true;
}

std::string OidcSignInProvider::CredentialProvider() const { return "openid-connect"; }

void OidcSignInProvider::SignInWithGoogle(std::function<void(GoogleSignInResult)> done) {
  // The exchange tests and claims the flag in one step, so of two simultaneous calls only one goes
  // on.
  if (running_.exchange(true)) {
    if (done) done({SignInStatus::Failed, {}, "a sign-in is already running"});
    return;
  }
  // A finished worker stays joinable, and assigning over a joinable std::thread would end the
  // process. running_ is cleared before done is called, so this may wait for the previous done to
  // return.
  if (worker_.joinable()) worker_.join();
  OidcFlow::Config config;
  {
    std::lock_guard lock(mutex_);
    config = options_.flow;
  }
  // The worker gets its own copy of the configuration, so a later Configure affects only the next
  // sign-in. done runs on the worker thread.
  worker_ = std::thread([this, config, done = std::move(done)] {
    GoogleSignInResult result = RunSignIn(config);
    running_ = false;
    if (done) done(std::move(result));
  });
}

GoogleSignInResult OidcSignInProvider::RunSignIn(OidcFlow::Config config) {
  const auto failed = [](std::string why) { return GoogleSignInResult{SignInStatus::Failed, {}, std::move(why)}; };
  if (config.clientId.empty()) return {SignInStatus::Unavailable, {}, "no sign-in client id"};
  OidcFlow flow(std::move(config));
  std::string why;
  if (!flow.Discover(&why)) return failed(why);
  LoopbackListener listener;
  if (!listener.Open(&why)) return failed(why);
  // The listener must be open first, as the session's redirect address needs its port.
  const OidcFlow::Session session = flow.NewSession(listener.Port());
  if (!options_.browser || !options_.browser(flow.AuthorizationUrl(session))) return failed("the browser cannot be opened");

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options_.signInTimeoutSeconds);
  const std::optional<std::string> query = listener.WaitForCallback(deadline, stop_);
  if (!query) return {SignInStatus::Cancelled, {}, "the sign-in was not finished in time"};
  std::string code;
  switch (flow.ReadCallback(*query, session, &code, &why)) {
    case OidcFlow::Answer::Cancelled:
      return {SignInStatus::Cancelled, {}, why};
    case OidcFlow::Answer::Failed:
      return failed(why);
    case OidcFlow::Answer::Code:
      break;
  }
  std::optional<OidcFlow::Tokens> tokens = flow.Exchange(code, session, &why);
  if (!tokens) return failed(why);
  // The ID token is copied into the result before the tokens are moved away.
  GoogleSignInResult result{SignInStatus::Succeeded, tokens->idToken, {}};
  std::lock_guard lock(mutex_);
  pending_ = std::move(tokens);
  return result;
}

void OidcSignInProvider::SignInWithCredential(const std::string& idToken, std::function<void(AuthResult)> done) {
  std::optional<OidcFlow::Tokens> tokens;
  {
    std::lock_guard lock(mutex_);
    // The parked tokens serve one attempt: a token that does not match discards them too, and the
    // sign-in has to start again.
    if (pending_ && pending_->idToken == idToken) tokens = std::move(pending_);
    pending_.reset();
  }
  if (!tokens) {
    if (done) done({SignInStatus::Failed, std::nullopt, "the ID token was not checked by this sign-in"});
    return;
  }
  const AuthUser user{tokens->claims.subject, tokens->claims.name, false};
  // Saving comes before user_ changes, so a failed save leaves the current user as it was.
  if (!TokenFile::Save(options_.tokenFile, {user.userId, user.displayName, tokens->idToken, tokens->refreshToken})) {
    if (done) done({SignInStatus::Failed, std::nullopt, "the account cannot be kept in the data folder"});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    user_ = user;
  }
  RaiseAuthStateChanged();
  if (done) done({SignInStatus::Succeeded, user, {}});
}

void OidcSignInProvider::SignOut() {
  // The file is removed even when nobody is signed in; the listener hears only of a real change.
  TokenFile::Remove(options_.tokenFile);
  {
    std::lock_guard lock(mutex_);
    if (!user_) return;
    user_.reset();
  }
  RaiseAuthStateChanged();
}

void OidcSignInProvider::DeleteUser(std::function<void(SignInStatus)> done) {
  // An OpenID issuer offers no account deletion to its clients.
  if (done) done(SignInStatus::Unavailable);
}

}  // namespace meow
