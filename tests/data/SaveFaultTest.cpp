#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "DataTestEnv.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

using test::DataTestEnv;
namespace fs = std::filesystem;

class SaveFaultTest : public ::testing::Test {
 protected:
  void TearDown() override { AtomicFile::SetFaultInjector(nullptr); }
  DataTestEnv env;
};

// A write that fails at any step before the rename is reported, the file
// keeps its old document and memory goes back to it; a failing folder sync
// after the rename leaves the new file, so that save counts as done.
TEST_F(SaveFaultTest, InjectedWriteFailuresAreReportedAndMemoryMatchesTheFile) {
  const AtomicFile::Step steps[] = {AtomicFile::Step::CreateTemp, AtomicFile::Step::Write,
                                    AtomicFile::Step::SyncFile,   AtomicFile::Step::CloseFile,
                                    AtomicFile::Step::Rename,     AtomicFile::Step::SyncFolder};
  for (AtomicFile::Step step : steps) {
    SCOPED_TRACE(std::string(AtomicFile::StepName(step)));
    DataTestEnv own;
    const bool landed = step == AtomicFile::Step::SyncFolder;
    {
      DataStore store;
      ASSERT_TRUE(DataTestEnv::Start(store));
      DataTestEnv::MarkStarted();
      AtomicFile::SetFaultInjector([step](AtomicFile::Step at) { return at == step; });
      LogCapture log;
      EXPECT_EQ(store.SaveUserCoinsAdd(0, 10), landed);
      EXPECT_EQ(store.AddUserHaveItem("bg_seq", "2"), landed);
      EXPECT_EQ(store.SaveMainToSlotXML(1), landed);
      EXPECT_EQ(log.Contains(LogLevel::Error, "the file keeps its previous content"), !landed);
      AtomicFile::SetFaultInjector(nullptr);
      // What the running game reads is what the files hold.
      EXPECT_EQ(store.LoadUserCoins(0), landed ? 10 : 0);
      EXPECT_EQ(store.IsUserHaveItem("bg_seq", "2"), landed);
      EXPECT_EQ(store.isSelectSlot(1), landed);
      // The store keeps working once the disk does.
      EXPECT_TRUE(store.SaveUserCoinsAdd(0, 1));
    }
    DataStore reloaded;
    ASSERT_TRUE(DataTestEnv::Start(reloaded));
    EXPECT_TRUE(reloaded.recoveredFiles.empty());
    EXPECT_EQ(reloaded.LoadUserCoins(0), landed ? 11 : 1);
    EXPECT_EQ(reloaded.IsUserHaveItem("bg_seq", "2"), landed);
    EXPECT_EQ(reloaded.isSelectSlot(1), landed);
    for (const auto& entry : fs::directory_iterator(own.Persistent() / "XML")) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
  }
}

// Operations that save more than once stop at the first failure and leave
// memory as the file holds it (no stale node is used after a failed save).
TEST_F(SaveFaultTest, MultiSaveOperationsStopAtTheFirstFailure) {
  DataStore store;
  ASSERT_TRUE(DataTestEnv::Start(store));
  DataTestEnv::MarkStarted();
  ASSERT_TRUE(store.CreateOneMAINGROUPTr(5, 3, 1, CharTr("", "", Vec3(1, 2, 0), 1, 4, false)));
  ASSERT_TRUE(store.CreateOneBubbleMAIN(1, 3, "hello"));
  ASSERT_TRUE(store.SaveMainToSlotXML(2));
  AtomicFile::SetFaultInjector([](AtomicFile::Step at) { return at == AtomicFile::Step::Rename; });
  EXPECT_FALSE(store.RemoveOneMAINGROUPTrByTrSeq(5, 3));
  EXPECT_FALSE(store.SaveMainToSlotXML(2));
  EXPECT_FALSE(store.SetMakedWEAR());
  AtomicFile::SetFaultInjector(nullptr);
  EXPECT_TRUE(store.IsOneMAINGROUPTrByTrSeq(5, 3));
  ASSERT_TRUE(store.LoadOneMAIN_BUBBLE(1));
  EXPECT_EQ(store.dicTmpBubble.size(), 1u);
  EXPECT_TRUE(store.isSelectSlot(2));
}

// A process killed at random moments while it saves never leaves a broken
// save file: each one loads and holds a state that was written.
TEST_F(SaveFaultTest, KilledWhileSavingEveryFileStillLoads) {
  {
    DataStore store;
    ASSERT_TRUE(DataTestEnv::Start(store));
  }
  DataTestEnv::MarkStarted();
  std::mt19937 random(20261223);
  int lastCoins = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      DataStore store;
      if (!DataTestEnv::Start(store)) _exit(3);
      for (int i = 0;; ++i) {
        if (!store.SaveUserCoinsAdd(0, 1)) _exit(4);
        if (!store.AddUserHaveItem("bg_seq", std::to_string(i))) _exit(5);
        CharTr tr("", "", Vec3(0.1f * static_cast<float>(i), 2, 0), 1.5f, i, i % 2 == 0);
        if (!store.CreateOneMAINGROUPTr(2, i, 1, tr)) _exit(6);
        if (i % 7 == 0 && !store.SaveMainToSlotXML(i % 3)) _exit(7);
        if (i == 0 && write(pipeFds[1], "s", 1) != 1) _exit(8);  // one round of saves is done
      }
    }
    close(pipeFds[1]);
    // Odd rounds kill at any moment, start-up included; even ones only once saves have begun.
    char signal = 0;
    if (round % 2 == 0) {
      ASSERT_EQ(read(pipeFds[0], &signal, 1), 1);
    }
    close(pipeFds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with " << WEXITSTATUS(status);

    LogCapture log;
    DataStore store;
    ASSERT_TRUE(DataTestEnv::Start(store));
    EXPECT_TRUE(store.recoveredFiles.empty());
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    const int coins = store.LoadUserCoins(0);
    EXPECT_GE(coins, lastCoins);  // never older than what an earlier round left
    lastCoins = coins;
    ASSERT_TRUE(store.LoadAllMAINGROUPTr(2));
    for (const CharTr& tr : store.listMAIN_ObjTr) EXPECT_EQ(tr.scale, 1.5f);
    for (const auto& entry : fs::directory_iterator(env.Persistent() / "XML")) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left over: " << entry.path();
    }
  }
  EXPECT_GE(lastCoins, 20);  // every even round completed at least one save
}

}  // namespace
}  // namespace meow
