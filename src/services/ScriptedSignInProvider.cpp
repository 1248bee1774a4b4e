/*
 * Plays back scripted sign-in answers: each asynchronous call wraps its answer in an action and
 * passes it to Complete, which runs it at once or queues it while the hold is on. The sign-in
 * outcomes are captured when the call is made, but the dependency status and the user to sign in
 * are read when the action runs. The mutex guards only the current user and is released before the
 * listener is raised, so a listener can call CurrentUser without deadlock.
 */
#include "services/ScriptedSignInProvider.h"

namespace meow {

void ScriptedSignInProvider::Complete(std::function<void()> action) {
  if (hold_) {
    held_.push_back(std::move(action));
  } else {
    action();
  }
}

void ScriptedSignInProvider::ReleaseHeld() {
  // The queue is moved out first, so an action that starts another held call appends to the member
  // and does not disturb this loop.
  auto held = std::move(held_);
  held_.clear();
  for (auto& action : held) action();
}

void ScriptedSignInProvider::CheckDependencies(std::function<void(DependencyStatus)> done) {
  Complete([this, done = std::move(done)] {
    if (done) done(dependencies_);
  });
}

void ScriptedSignInProvider::SetAuthStateListener(std::function<void()> listener) {
  listener_ = std::move(listener);
}

void ScriptedSignInProvider::RaiseAuthStateChanged() {
  if (listener_) listener_();
}

std::optional<AuthUser> ScriptedSignInProvider::CurrentUser() const {
  std::lock_guard lock(mutex_);
  return user_;
}

void ScriptedSignInProvider::SetCurrentUser(std::optional<AuthUser> user) {
  std::lock_guard lock(mutex_);
  user_ = std::move(user);
}

bool ScriptedSignInProvider::IsConfigured() const { return clientIdSet_.has_value(); }

void ScriptedSignInProvider::Configure(const std::string& webClientId) {
  clientIdSet_ = webClientId;
  clientId_ = webClientId;
}

void ScriptedSignInProvider::SignInWithGoogle(std::function<void(GoogleSignInResult)> done) {
  ++googleSignInCount_;
  const SignInStatus outcome = googleOutcome_;
  Complete([outcome, done = std::move(done)] {
    GoogleSignInResult result;
    result.status = outcome;
    if (outcome == SignInStatus::Succeeded) result.idToken = "scripted-id-token";
    if (outcome == SignInStatus::Failed) result.error = "scripted Google sign-in failure";
    if (done) done(result);
  });
}

void ScriptedSignInProvider::SignInWithCredential(const std::string&, std::function<void(AuthResult)> done) {
  ++credentialSignInCount_;
  const SignInStatus outcome = backendOutcome_;
  Complete([this, outcome, done = std::move(done)] {
    AuthResult result;
    result.status = outcome;
    if (outcome == SignInStatus::Succeeded) {
      // Stored before the listener and the callback run, so both already find the new account
      // through CurrentUser.
      SetCurrentUser(userOnSignIn_);
      result.user = userOnSignIn_;
      RaiseAuthStateChanged();
    } else if (outcome == SignInStatus::Failed) {
      result.error = "scripted backend sign-in failure";
    }
    if (done) done(result);
  });
}

void ScriptedSignInProvider::SignOut() {
  // Signing out with nobody signed in raises no event.
  if (!CurrentUser()) return;
  SetCurrentUser(std::nullopt);
  RaiseAuthStateChanged();
}

void ScriptedSignInProvider::DeleteUser(std::function<void(SignInStatus)> done) {
  ++deleteCount_;
  Complete([this, done = std::move(done)] {
    SetCurrentUser(std::nullopt);
    RaiseAuthStateChanged();
    if (done) done(SignInStatus::Succeeded);
  });
}

}  // namespace meow
