#pragma once

#include <vector>

#include "services/ReviewProvider.h"

namespace meow {

// A review prompt for tests: operations stay pending until Finish(), and the
// request or the launch report an error on demand.
class ScriptedReviewProvider : public ReviewProvider {
 public:
  bool failRequest = false;
  bool failLaunch = false;
  int requests = 0;
  int launches = 0;

  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewOperation& request) override;
  // Completes every pending operation.
  void Finish();

 private:
  std::shared_ptr<ReviewOperation> Pending(bool error);
  std::vector<std::shared_ptr<ReviewOperation>> pending_;
};

}  // namespace meow
