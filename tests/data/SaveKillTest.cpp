// Processes killed at random moments during bursts of edits, 1000 times in
// all (in shards that run side by side): every file left in the data folder
// loads, and each save file is byte for byte its state from before the
// process or one the process saved, never older than one it was told is on
// disk.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DataTestEnv.h"
#include "data/StringWriter.h"
#include "data/XmlValue.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

using test::DataTestEnv;
namespace fs = std::filesystem;
using Mode = XmlDocuments::SaveMode;

constexpr int kShards = 4;
constexpr int kKillsPerShard = 250;
constexpr int kRecords = 8;  // transform records the edits move about
const char* const kSaveFiles[] = {"PomletData", "User", "UserHave"};

// What the child tells the parent, before each state can reach the disk
// (Saving) and once it is known to be there (OnDisk).
struct Report {
  uint32_t file;
  uint32_t kind;
  uint64_t hash;
};
enum Kind : uint32_t { Saving, OnDisk };

uint64_t Hash(const std::string& bytes) { return std::hash<std::string>{}(bytes); }

std::string Printed(const pugi::xml_document& doc) {
  std::string text;
  StringWriter writer(text);
  doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
  return text;
}

std::optional<std::string> Read(const fs::path& path) { return AtomicFile::ReadAll(path); }

// The edits of one killed process: bursts of queued stage edits, with saves
// that wait (the stage file itself, the user file, the owned-items file) and
// flushes between bursts. Each state is reported before it is saved, so the
// parent knows every state the file may hold.
[[noreturn]] void EditUntilKilled(int out, uint32_t seed) {
  DataStore store;
  if (!DataTestEnv::Start(store)) _exit(3);
  std::mt19937 random(seed);
  const auto send = [out](uint32_t file, uint32_t kind, uint64_t hash) {
    const Report report{file, kind, hash};
    if (write(out, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(4);
  };
  static const char* const attributes[] = {"position_x", "position_y", "scale", "tr_order", "is_reversed"};
  for (int edit = 0;; ++edit) {
    const int burst = std::uniform_int_distribution<int>(1, 40)(random);
    for (int i = 0; i < burst; ++i, ++edit) {
      const int tr = 1 + edit % kRecords;
      const char* att = attributes[static_cast<size_t>(edit) % 5];
      const std::string value = std::string_view(att) == "is_reversed" ? XmlValue::BoolText(edit % 2 == 0)
                                : std::string_view(att) == "tr_order"  ? std::to_string(edit)
                                                                       : XmlValue::FloatText(0.25f * edit);
      const bool waits = i + 1 == burst && random() % 4 == 0;
      // The same value set first by hand: the text below is the one the save writes.
      store.SelectOneMAINGTOUPTrByTrSeq(2, tr).attribute(att).set_value(value.c_str());
      send(0, Saving, Hash(Printed(store.data)));
      if (!store.SetSomeMAINGROUPTrByTrSeq(2, tr, {{att, value}}, waits ? Mode::Now : Mode::Queued)) _exit(5);
      if (waits) send(0, OnDisk, 0);
    }
    switch (random() % 6) {
      case 0:
        store.FlushSaves();
        send(0, OnDisk, 0);
        break;
      case 1:
      case 2: {
        // A waited save of the user file or the owned-items file.
        const uint32_t file = static_cast<uint32_t>(random() % 2) + 1;
        pugi::xml_document& doc = file == 1 ? store.user : store.userHave;
        XmlDocuments::AttributeOrAppend(doc.document_element(), "edit").set_value(edit);
        send(file, Saving, Hash(Printed(doc)));
        if (!(file == 1 ? store.SaveUser() : store.SaveUserHave())) _exit(6);
        send(file, OnDisk, 0);
        break;
      }
      default:
        usleep(static_cast<useconds_t>(random() % 1500));
        break;
    }
  }
}

// The states one file may hold after the kill, from what the child said.
struct Allowed {
  uint64_t before = 0;
  std::vector<uint64_t> saved;  // in the order they were saved
  std::optional<size_t> onDisk;  // the newest state known to be on disk

  bool Holds(uint64_t hash) const {
    if (!onDisk && hash == before) return true;
    for (size_t i = onDisk.value_or(0); i < saved.size(); ++i) {
      if (saved[i] == hash) return true;
    }
    return false;
  }
  bool Knows(uint64_t hash) const {
    return hash == before || std::find(saved.begin(), saved.end(), hash) != saved.end();
  }
};

class SaveKillTest : public ::testing::TestWithParam<int> {
 protected:
  fs::path Xml(const std::string& name) const { return env.Persistent() / "XML" / (name + ".xml"); }
  fs::path LastGood(const std::string& name) const { return env.Persistent() / "XML/LastGood" / (name + ".xml"); }
  DataTestEnv env;
};

TEST_P(SaveKillTest, EveryFileLoadsAndHoldsTheOldStateOrASavedOne) {
  {
    DataStore store;
    ASSERT_TRUE(DataTestEnv::Start(store));
    for (int tr = 1; tr <= kRecords; ++tr) {
      ASSERT_TRUE(store.CreateOneMAINGROUPTr(2, tr, 1, CharTr("", "", Vec3(0, 0, 0), 1, tr, false)));
    }
    for (int slot = 0; slot < 5; ++slot) ASSERT_TRUE(store.SaveMainToSlotXML(slot));
  }
  DataTestEnv::MarkStarted();
  std::mt19937 random(20261225u + static_cast<uint32_t>(GetParam()));
  int edited = 0;  // rounds killed after the edits began
  int landed = 0;  // rounds whose stage file moved on
  for (int round = 0; round < kKillsPerShard; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::map<std::string, Allowed> allowed;
    std::map<std::string, std::set<uint64_t>> lastGood;
    for (const char* name : kSaveFiles) {
      const std::optional<std::string> bytes = Read(Xml(name));
      ASSERT_TRUE(bytes);
      allowed[name].before = Hash(*bytes);
      if (const auto copy = Read(LastGood(name))) lastGood[name].insert(Hash(*copy));
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const uint32_t seed = static_cast<uint32_t>(random());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      EditUntilKilled(pipeFds[1], seed);
    }
    close(pipeFds[1]);
    std::string received;
    const auto take = [&received, fd = pipeFds[0]](int timeoutMs) {
      pollfd ready{fd, POLLIN, 0};
      if (poll(&ready, 1, timeoutMs) <= 0) return false;
      char buffer[8192];
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got <= 0) return false;
      received.append(buffer, static_cast<size_t>(got));
      return true;
    };
    // Odd rounds may kill during start-up; even ones once the edits have begun.
    if (round % 2 == 0) {
      while (received.empty() && take(5000)) {
      }
    }
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random));
    while (std::chrono::steady_clock::now() < deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      take(static_cast<int>(std::max<int64_t>(1, left.count())));
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    while (take(1000)) {
    }
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the editing child stopped by itself with " << WEXITSTATUS(status);
    ASSERT_EQ(received.size() % sizeof(Report), 0u);
    for (size_t at = 0; at < received.size(); at += sizeof(Report)) {
      Report report{};
      std::memcpy(&report, received.data() + at, sizeof report);
      Allowed& file = allowed[kSaveFiles[report.file]];
      if (report.kind == Saving) file.saved.push_back(report.hash);
      if (report.kind == OnDisk) file.onDisk = file.saved.size() - 1;
    }

    // As the kill left it: every document parses, each save file is a whole state.
    for (const auto& entry : fs::recursive_directory_iterator(env.Persistent())) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.front() == '.' || entry.path().extension() != ".xml") continue;
      pugi::xml_document doc;
      EXPECT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
    }
    for (const char* name : kSaveFiles) {
      const Allowed& file = allowed[name];
      const uint64_t now = Hash(Read(Xml(name)).value_or(""));
      EXPECT_TRUE(file.Holds(now)) << name << ".xml holds neither its old state nor one of the "
                                   << file.saved.size() << " saved ones from the newest known on disk ("
                                   << (file.onDisk ? std::to_string(*file.onDisk) : "none") << ") on";
      if (const auto copy = Read(LastGood(name))) {
        EXPECT_TRUE(file.Knows(Hash(*copy)) || lastGood[name].contains(Hash(*copy))) << name << " last good copy";
      }
      if (std::string_view(name) == "PomletData" && now != file.before) ++landed;
      if (std::string_view(name) == "PomletData" && !file.saved.empty()) ++edited;
    }

    // The next start reads them without a repair and clears what the kill left behind.
    LogCapture log;
    {
      DataStore store;
      ASSERT_TRUE(DataTestEnv::Start(store));
      EXPECT_TRUE(store.recoveredFiles.empty());
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    for (const auto& entry : fs::directory_iterator(env.Persistent() / "XML")) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left over: " << entry.path();
    }
    if (HasFailure()) break;
  }
  // Most kills come once the edits have begun, many after some reached the disk.
  EXPECT_GT(edited, kKillsPerShard / 2);
  EXPECT_GT(landed, kKillsPerShard / 10);
  std::cout << "kills: " << kKillsPerShard << ", after edits began: " << edited << ", after the stage file moved on: "
            << landed << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveKillTest, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& shard) {
                           return "Shard" + std::to_string(shard.param);
                         });

}  // namespace
}  // namespace meow
