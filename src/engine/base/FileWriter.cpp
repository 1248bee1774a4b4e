/*
 * Writes keyed byte blocks on one background thread through a supplied callback. Put stores the
 * newest bytes in the key's lane and returns a ticket, Run takes keys in the order they were
 * queued, and Wait or Flush block until the result is known. One mutex guards the shared state,
 * and one condition variable announces each change. After a failed write a lane refuses new bytes
 * until TakeFailure clears it.
 */
#include "engine/base/FileWriter.h"

#include <algorithm>
#include <utility>

namespace meow {

FileWriter::FileWriter(Write write) : write_(std::move(write)) {}

// Quitting drops nothing: Run leaves only when the ready list is empty, so queued bytes are still
// written before join returns.
FileWriter::~FileWriter() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

uint64_t FileWriter::Put(const std::string& key, std::string bytes) {
  uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    Lane& lane = lanes_[key];
    // Ticket 0 means not accepted, and Wait answers it with false.
    if (lane.stopped) return 0;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    // A key is listed once, and a later Put replaces bytes that have not started. If tickets 5 and
    // 6 arrive before the write, only the bytes of 6 are written, and that satisfies Wait for
    // both.
    if (!lane.queued) ready_.push_back(key);
    lane.queued = std::move(bytes);
    lane.queuedTicket = ticket = nextTicket_++;
  }
  changed_.notify_all();
  return ticket;
}

bool FileWriter::Wait(const std::string& key, uint64_t ticket) {
  if (ticket == 0) return false;
  std::unique_lock lock(mutex_);
  const Lane& lane = lanes_[key];
  changed_.wait(lock, [&] { return lane.writtenTicket >= ticket || lane.stopped; });
  return lane.writtenTicket >= ticket;
}

// Reads shared state without locking; the caller must hold the mutex.
bool FileWriter::Idle() const {
  return ready_.empty() && std::none_of(lanes_.begin(), lanes_.end(), [](const auto& entry) {
           return entry.second.running;
         });
}

void FileWriter::Flush() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return Idle(); });
}

// Reports a failure once and reopens the lane for Put, whereas Failed only looks.
bool FileWriter::TakeFailure(const std::string& key) {
  std::lock_guard lock(mutex_);
  const auto found = lanes_.find(key);
  if (found == lanes_.end() || !found->second.stopped) return false;
  found->second.stopped = false;
  return true;
}

bool FileWriter::Failed(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto found = lanes_.find(key);
  return found != lanes_.end() && found->second.stopped;
}

void FileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quitting_ || !ready_.empty(); });
    if (ready_.empty()) return;  // quitting with nothing left to write
    const std::string key = std::move(ready_.front());
    ready_.pop_front();
    Lane& lane = lanes_[key];
    std::string bytes = std::move(*lane.queued);
    // Copied while locked, because a Put during the write may change queuedTicket.
    const uint64_t ticket = lane.queuedTicket;
    lane.queued.reset();
    // The key has left the ready list, so this flag is what keeps Flush waiting during the write.
    lane.running = true;
    // Writing unlocked lets other threads call Put meanwhile.
    lock.unlock();
    const bool written = write_(key, bytes);
    lock.lock();
    lane.running = false;
    if (written) {
      lane.writtenTicket = ticket;
    } else {
      lane.stopped = true;
      // Bytes queued during the failed write are dropped too. The key must leave the ready list
      // with them, or Run would later dereference an empty queued.
      if (lane.queued) {
        lane.queued.reset();
        ready_.erase(std::remove(ready_.begin(), ready_.end(), key), ready_.end());
      }
    }
    changed_.notify_all();
  }
}

}  // namespace meow
