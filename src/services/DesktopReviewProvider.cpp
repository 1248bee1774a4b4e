/*
 * Answers both review steps with an operation that is already done, so a caller has nothing to
 * wait for. Launching also opens the configured page, and reports done whether or not one is set.
 */
#include "services/DesktopReviewProvider.h"

#include "engine/base/Application.h"
#include "engine/base/Settings.h"

namespace meow {
namespace {

std::shared_ptr<ReviewOperation> Done() {
  auto operation = std::make_shared<ReviewOperation>();
  operation->isDone = true;
  return operation;
}

}  // namespace

std::shared_ptr<ReviewOperation> DesktopReviewProvider::RequestReviewFlow() { return Done(); }

std::shared_ptr<ReviewOperation> DesktopReviewProvider::LaunchReviewFlow(const ReviewOperation&) {
  const std::string page = Settings::Get("links.storeAndroid");
  if (!page.empty()) Application::OpenURL(page);
  return Done();
}

}  // namespace meow
