/*
 * Counts each request or launch and answers it with a new unfinished operation. The error flag is
 * copied when the call is made, so changing the script later does not alter operations already
 * handed out.
 */
#include "services/ScriptedReviewProvider.h"

namespace meow {

std::shared_ptr<ReviewOperation> ScriptedReviewProvider::Pending(bool error) {
  auto operation = std::make_shared<ReviewOperation>();
  operation->hasError = error;
  pending_.push_back(operation);
  return operation;
}

std::shared_ptr<ReviewOperation> ScriptedReviewProvider::RequestReviewFlow() {
  ++requests;
  return Pending(failRequest);
}

std::shared_ptr<ReviewOperation> ScriptedReviewProvider::LaunchReviewFlow(const ReviewOperation&) {
  ++launches;
  return Pending(failLaunch);
}

void ScriptedReviewProvider::Finish() {
  for (auto& operation : pending_) operation->isDone = true;
  pending_.clear();
}

}  // namespace meow
