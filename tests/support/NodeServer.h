/*
 * Starts a Node.js script as a child process and learns its port from the first line it prints.
 * The constructor ties the child's stdin and stdout to pipes, waits for that line and parses it
 * into info_. Failures leave port_ at 0 and a text in problem_, which Started() and
 * MEOW_REQUIRE_SERVER then read.
 */
#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace meow::test {

// A test server from tools/cloudservers run by Node.js on a free loopback
// port. The script prints one JSON line when it listens; the server stops
// with this object. Whether it could start is in Started(); a test that
// needs it calls RequireOrSkip: under CI a missing server fails the test.
class NodeServer {
 public:
  NodeServer(const std::string& script, const std::vector<std::string>& args) {
    const std::filesystem::path folder = std::filesystem::path(MEOW_SOURCE_DIR) / "tools" / "cloudservers";
    if (!std::filesystem::is_directory(folder / "node_modules")) {
      problem_ = "the test servers are not installed (scripts/setup.sh runs npm ci in tools/cloudservers)";
      return;
    }
    std::vector<std::string> argv = {"node", (folder / script).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // The pointers refer to the strings inside argv, so argv must be complete before this loop and
    // stay unchanged until the spawn.
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) {
      problem_ = "no pipe";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child drops the parent's pipe ends. If it kept the write end of its own stdin, it would
    // never see end of file there.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int spawned = posix_spawnp(&pid_, "node", &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends, so that read returns 0 when the child exits instead of
    // waiting for a writer that is the parent itself.
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    if (spawned != 0) {
      // The pipe ends are already stored, so the destructor closes them even though no process
      // exists.
      pid_ = 0;
      problem_ = "node cannot be started";
      return;
    }
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{stdout_, POLLIN, 0};
      // Polls in slices of 200 ms so that the 20 s deadline is checked again while the script is
      // silent.
      if (poll(&p, 1, 200) <= 0) continue;
      char buffer[512];
      const ssize_t n = read(stdout_, buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, static_cast<std::size_t>(n));
    }
    try {
      // Without a newline, find gives npos and the whole text is parsed. Empty or partial JSON, or
      // a missing port, throws and ends in the catch below.
      info_ = nlohmann::json::parse(line.substr(0, line.find('\n')));
      port_ = info_.at("port").get<int>();
    } catch (const std::exception&) {
      problem_ = script + " did not report its port";
    }
  }

  ~NodeServer() {
    if (stdin_ >= 0) close(stdin_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    // Closed after the child is reaped, so its last output does not hit a broken pipe.
    if (stdout_ >= 0) close(stdout_);
  }
  NodeServer(const NodeServer&) = delete;
  NodeServer& operator=(const NodeServer&) = delete;

  bool Started() const { return port_ > 0; }
  int Port() const { return port_; }
  const nlohmann::json& Info() const { return info_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const std::string& Problem() const { return problem_; }

  static bool UnderCi() {
    // Only the exact value "true" counts; "1" or an unset variable means a skip, not a failure.
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
  }

 private:
  pid_t pid_ = 0;
  int stdin_ = -1, stdout_ = -1;
  int port_ = 0;
  nlohmann::json info_;
  std::string problem_;
};

// In a test body: stop here unless the server runs (a failure under CI).
#define MEOW_REQUIRE_SERVER(server)                                           \
  do {                                                                        \
    if (!(server).Started()) {                                                \
      if (::meow::test::NodeServer::UnderCi()) FAIL() << (server).Problem();  \
      GTEST_SKIP() << (server).Problem();                                     \
    }                                                                         \
  } while (0)

}  // namespace meow::test
