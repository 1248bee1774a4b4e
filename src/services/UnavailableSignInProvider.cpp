/*
 * Answers with fixed results before the call returns and keeps no state. The dependency check
 * still reports Available, so a caller that goes on from there learns of the missing client from
 * the status of the sign-in step itself.
 */
#include "services/UnavailableSignInProvider.h"

namespace meow {

void UnavailableSignInProvider::CheckDependencies(std::function<void(DependencyStatus)> done) {
  if (done) done(DependencyStatus::Available);
}

void UnavailableSignInProvider::SignInWithGoogle(std::function<void(GoogleSignInResult)> done) {
  if (done) done({SignInStatus::Unavailable, {}, "sign-in not available in this build"});
}

void UnavailableSignInProvider::SignInWithCredential(const std::string&, std::function<void(AuthResult)> done) {
  if (done) done({SignInStatus::Unavailable, std::nullopt, "sign-in not available in this build"});
}

void UnavailableSignInProvider::DeleteUser(std::function<void(SignInStatus)> done) {
  if (done) done(SignInStatus::Unavailable);
}

}  // namespace meow
