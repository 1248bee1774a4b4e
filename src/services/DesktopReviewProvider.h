#pragma once

#include "services/ReviewProvider.h"

namespace meow {

// Opens the game's store page ("links.storeAndroid"; nothing when unset) and
// reports success.
class DesktopReviewProvider : public ReviewProvider {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewOperation& request) override;
};

}  // namespace meow
