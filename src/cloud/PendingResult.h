#pragma once

#include <atomic>

namespace meow {

// A result written once by a completion callback on any thread and read by a
// main-thread routine after `done` is seen.
template <class T>
struct PendingResult {
  std::atomic<bool> done{false};
  T value{};

  void Set(T result) {
    value = std::move(result);
    done.store(true, std::memory_order_release);
  }
  bool Ready() const { return done.load(std::memory_order_acquire); }
};

}  // namespace meow
