#pragma once

#include <atomic>

#include "services/SignInTypes.h"

namespace meow {

// The Google sign-in step as a task other code can wait for.
struct SignInTask {
  std::atomic<bool> done{false};
  SignInStatus status = SignInStatus::Failed;

  void Finish(SignInStatus result) {
    status = result;
    done = true;
  }
};

}  // namespace meow
