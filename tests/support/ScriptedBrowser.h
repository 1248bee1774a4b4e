#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace meow::test {

// The "browser" of the sign-in tests: tools/cloudservers/browser.js run by
// Node.js for each page it is asked to open (it follows the redirects, signs
// in as `login` and calls the app's loopback address). Open returns at once;
// the runs are waited for when this object ends.
class ScriptedBrowser {
 public:
  explicit ScriptedBrowser(std::string login, std::string trick = {}) : login_(std::move(login)), trick_(std::move(trick)) {}
  ~ScriptedBrowser() {
    for (std::thread& run : runs_) run.join();
  }
  ScriptedBrowser(const ScriptedBrowser&) = delete;
  ScriptedBrowser& operator=(const ScriptedBrowser&) = delete;

  bool Open(const std::string& url) {
    std::lock_guard lock(mutex_);
    ++opened_;
    runs_.emplace_back([this, url] {
      const std::string script =
          (std::filesystem::path(MEOW_SOURCE_DIR) / "tools" / "cloudservers" / "browser.js").string();
      std::vector<std::string> argv = {"node", script, url, login_};
      if (!trick_.empty()) argv.push_back(trick_);
      std::vector<char*> raw;
      for (std::string& a : argv) raw.push_back(a.data());
      raw.push_back(nullptr);
      pid_t pid = 0;
      if (posix_spawnp(&pid, "node", nullptr, nullptr, raw.data(), environ) != 0) return;
      int status = 0;
      waitpid(pid, &status, 0);
    });
    return true;
  }
  int Opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
  }

 private:
  std::string login_, trick_;
  mutable std::mutex mutex_;
  int opened_ = 0;
  std::vector<std::thread> runs_;
};

}  // namespace meow::test
