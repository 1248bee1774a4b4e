#pragma once

#include <memory>

namespace meow {

// One step of the in-app review flow; the game polls it until done.
struct ReviewOperation {
  bool isDone = false;
  bool hasError = false;
};

// The store's in-app review prompt.
class ReviewProvider {
 public:
  virtual ~ReviewProvider() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  // Shows the prompt for a request that succeeded.
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewOperation& request) = 0;

  // The provider of the running game (the desktop one unless set).
  static std::shared_ptr<ReviewProvider> Current();
  static void Use(std::shared_ptr<ReviewProvider> provider);
};

}  // namespace meow
