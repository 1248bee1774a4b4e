/*
 * Holds the one process-wide review provider, creating the desktop one on first demand.
 */
#include "services/ReviewProvider.h"

#include "services/DesktopReviewProvider.h"

namespace meow {
namespace {

std::shared_ptr<ReviewProvider>& Slot() {
  static std::shared_ptr<ReviewProvider> provider;
  return provider;
}

}  // namespace

std::shared_ptr<ReviewProvider> ReviewProvider::Current() {
  if (!Slot()) Slot() = std::make_shared<DesktopReviewProvider>();
  return Slot();
}

// Passing null makes the next Current create a new desktop provider.
void ReviewProvider::Use(std::shared_ptr<ReviewProvider> provider) { Slot() = std::move(provider); }

}  // namespace meow
