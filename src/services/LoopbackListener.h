#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace meow {

// The redirect target of a sign-in in the system browser: a listener on
// 127.0.0.1 on a free port that takes one GET of its callback path.
class LoopbackListener {
 public:
  static constexpr const char* kPath = "/callback";

  LoopbackListener() = default;
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  bool Open(std::string* why);
  int Port() const { return port_; }

  // The query of the first GET of the callback path (other requests get
  // 404), answered with a page that says the browser may be closed; empty
  // at the deadline or when `stop` is set.
  std::optional<std::string> WaitForCallback(std::chrono::steady_clock::time_point deadline,
                                             const std::atomic<bool>& stop);

 private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace meow
