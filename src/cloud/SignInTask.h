#pragma once

#include <atomic>

#include "services/SignInTypes.h"

namespace meow {

// A whole sign-in (account prompt and backend step) as a task other code
// can wait for; `status` is how it ended.
struct SignInTask {
  std::atomic<bool> done{false};
  SignInStatus status = SignInStatus::Failed;

  void Finish(SignInStatus result) {
    status = result;
    done = true;
  }
};

}  // namespace meow
