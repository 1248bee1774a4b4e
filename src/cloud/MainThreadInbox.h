#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace meow {

// Work handed from a service thread to the main thread: any thread posts,
// the main thread runs everything posted so far, in order.
class MainThreadInbox {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
  }
  void RunPosted() {
    std::vector<std::function<void()>> work;
    {
      std::lock_guard lock(mutex_);
      work.swap(posted_);
    }
    for (auto& w : work) w();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace meow
