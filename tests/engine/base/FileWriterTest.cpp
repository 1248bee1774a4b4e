#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/FileWriter.h"

namespace meow {
namespace {

// Records what the writer thread wrote, key by key; a write can be held at a
// gate until the test opens it, and bytes "fail" fail.
class Disk {
 public:
  FileWriter::Write Writer() {
    return [this](const std::string& key, const std::string& bytes) {
      std::unique_lock lock(mutex);
      started.push_back(key + ":" + bytes);
      changed.notify_all();
      changed.wait(lock, [this] { return open; });
      if (bytes == "fail") return false;
      written[key].push_back(bytes);
      return true;
    };
  }
  void Close() {
    std::lock_guard lock(mutex);
    open = false;
  }
  void Open() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    changed.notify_all();
  }
  // Waits until `count` writes have started.
  void AwaitStarts(size_t count) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started.size() >= count; });
  }
  std::vector<std::string> Written(const std::string& key) {
    std::lock_guard lock(mutex);
    return written[key];
  }
  std::vector<std::string> Started() {
    std::lock_guard lock(mutex);
    return started;
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  bool open = true;
  std::vector<std::string> started;
  std::map<std::string, std::vector<std::string>> written;
};

// A writer whose first write, of `bytes` for "a", is held at the gate.
class FileWriterTest : public ::testing::Test {
 protected:
  uint64_t HoldFirstWrite(const std::string& bytes) {
    disk.Close();
    const uint64_t ticket = writer.Put("a", bytes);
    disk.AwaitStarts(1);
    return ticket;
  }
  Disk disk;
  FileWriter writer{disk.Writer()};
};

// While a write runs, a burst for its file is kept as the newest bytes only:
// one more write, the last state, and every put of the burst counts as
// written. Files keep their own order.
TEST_F(FileWriterTest, ABurstWhileAWriteRunsCostsOneMoreWriteOfTheNewest) {
  const uint64_t first = HoldFirstWrite("1");
  std::vector<uint64_t> burst;
  for (const char* bytes : {"2", "3", "4"}) burst.push_back(writer.Put("a", bytes));
  writer.Put("b", "x");
  writer.Put("b", "y");
  disk.Open();
  writer.Flush();
  EXPECT_EQ(disk.Written("a"), (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(disk.Written("b"), (std::vector<std::string>{"y"}));
  EXPECT_EQ(disk.Started(), (std::vector<std::string>{"a:1", "a:4", "b:y"}));
  EXPECT_TRUE(writer.Wait("a", first));
  for (uint64_t ticket : burst) EXPECT_TRUE(writer.Wait("a", ticket));
  EXPECT_FALSE(writer.Failed("a"));
}

// A failed write stops its file: what was queued behind it is dropped, puts
// are refused until the failure is taken (once), other files go on.
TEST_F(FileWriterTest, AFailedWriteStopsItsFileUntilTheFailureIsTaken) {
  const uint64_t failing = HoldFirstWrite("fail");
  const uint64_t behind = writer.Put("a", "behind");
  disk.Open();
  EXPECT_FALSE(writer.Wait("a", failing));
  EXPECT_FALSE(writer.Wait("a", behind));
  writer.Flush();
  EXPECT_TRUE(writer.Failed("a"));
  EXPECT_EQ(writer.Put("a", "refused"), 0u);
  EXPECT_FALSE(writer.Wait("a", 0));
  const uint64_t other = writer.Put("b", "fine");
  EXPECT_TRUE(writer.Wait("b", other));

  EXPECT_TRUE(writer.TakeFailure("a"));
  EXPECT_FALSE(writer.TakeFailure("a"));
  EXPECT_FALSE(writer.Failed("a"));
  const uint64_t again = writer.Put("a", "again");
  EXPECT_TRUE(writer.Wait("a", again));
  EXPECT_EQ(disk.Written("a"), (std::vector<std::string>{"again"}));
  EXPECT_EQ(disk.Written("b"), (std::vector<std::string>{"fine"}));
}

// The end of the writer writes what is still queued, newest bytes of each file.
TEST(FileWriter, TheEndWritesWhatIsQueued) {
  Disk disk;
  {
    FileWriter writer(disk.Writer());
    disk.Close();
    writer.Put("a", "1");
    disk.AwaitStarts(1);
    writer.Put("a", "2");
    writer.Put("b", "1");
    writer.Put("b", "2");
    disk.Open();
  }
  EXPECT_EQ(disk.Written("a"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(disk.Written("b"), (std::vector<std::string>{"2"}));
}

}  // namespace
}  // namespace meow
