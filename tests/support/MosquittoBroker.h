/*
 * Runs an MQTT broker as a child process for the lifetime of one object. The constructor picks a
 * port, writes the config, spawns the program and then polls with real connections until the port
 * answers. A step that fails leaves its message in problem_ instead of throwing, so callers check
 * Started() before they use Port().
 */
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace meow::test {

// A mosquitto broker of the test's own: a config it writes (one loopback
// listener on a free port, no persistence), started and stopped with the object.
class MosquittoBroker {
 public:
  explicit MosquittoBroker(const std::filesystem::path& folder) {
    port_ = FreePort();
    const auto conf = folder / "mosquitto.conf";
    // The temporary stream closes at the end of this statement, so the config is on disk before
    // the broker reads it. The folder must exist already.
    std::ofstream(conf) << "listener " << port_ << " 127.0.0.1\nallow_anonymous true\npersistence false\n";
    std::string program = Program();
    if (program.empty()) {
      problem_ = "mosquitto is not installed (scripts/setup.sh installs it)";
      return;
    }
    std::string confArg = conf.string();
    std::string flag = "-c";
    char* argv[] = {program.data(), flag.data(), confArg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (folder / "mosquitto.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      // Zero makes the destructor skip kill and waitpid, since there is no child to stop.
      pid_ = 0;
      problem_ = "mosquitto could not be started";
      return;
    }
    // Waits up to 100 rounds of 20 ms, about 2 s, and stops at the first connection that succeeds.
    for (int i = 0; i < 100 && !Listening(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // pid_ stays set here, so a broker that runs but never answers is still stopped by the
    // destructor.
    if (!Listening()) problem_ = "mosquitto did not open its port";
  }
  ~MosquittoBroker() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Reaps the child, which would otherwise remain a zombie, and blocks until it has exited.
    waitpid(pid_, &status, 0);
  }
  MosquittoBroker(const MosquittoBroker&) = delete;
  MosquittoBroker& operator=(const MosquittoBroker&) = delete;

  bool Started() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  int Port() const { return port_; }

 private:
  static std::string Program() {
    for (const char* path : {"/usr/sbin/mosquitto", "/usr/bin/mosquitto", "/usr/local/sbin/mosquitto"}) {
      if (access(path, X_OK) == 0) return path;
    }
    return {};
  }
  // Binds to port 0, which makes the kernel choose a port, and reads the choice back with
  // getsockname. The socket is closed so that the broker can bind the same number.
  static int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
  }
  bool Listening() const {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(s);
    return ok;
  }

  pid_t pid_ = 0;
  int port_ = 0;
  std::string problem_;
};

}  // namespace meow::test
