#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace meow {

// Writes files on a thread of its own, for callers that must not wait for
// the disk. Work is kept per file (a key): writes of one key run in the
// order they were put, and while one runs only the newest bytes put after
// it are kept, so a burst costs one more write and the last state wins.
//
// A failed write stops its key: what is queued for it is dropped and later
// puts are refused until the owner takes the failure (TakeFailure), so the
// file keeps the last state that was written and the owner can put its
// memory back to that state before writing again.
class FileWriter {
 public:
  // Writes `bytes` as the file of `key`; false when the file keeps its
  // previous content. Runs on the writer thread.
  using Write = std::function<bool(const std::string& key, const std::string& bytes)>;

  explicit FileWriter(Write write);
  // Writes what is queued, then stops the thread.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Queues `bytes` for `key`, replacing what was queued for it and not yet
  // started. A ticket for Wait, or 0 when the key is stopped by a failure.
  uint64_t Put(const std::string& key, std::string bytes);
  // Waits until the put of `ticket` (or a later one of the same key) is
  // written; false when it failed or was dropped after a failure.
  bool Wait(const std::string& key, uint64_t ticket);
  // Waits until nothing is queued or being written.
  void Flush();
  // True once when a write of `key` failed; the key accepts puts again.
  bool TakeFailure(const std::string& key);
  // Whether a write of `key` failed and the failure was not taken yet.
  bool Failed(const std::string& key) const;

 private:
  struct Lane {
    std::optional<std::string> queued;
    uint64_t queuedTicket = 0;
    uint64_t writtenTicket = 0;  // the newest put that is in the file
    bool running = false;
    bool stopped = false;
  };

  void Run();
  bool Idle() const;

  Write write_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Lane> lanes_;
  std::deque<std::string> ready_;  // keys with queued bytes, oldest first
  uint64_t nextTicket_ = 1;
  bool quitting_ = false;
  std::thread thread_;  // started by the first put, so a writer never used costs no thread
};

}  // namespace meow
