#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "DataTestEnv.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

using test::DataTestEnv;
namespace fs = std::filesystem;

class DataFilesTest : public ::testing::Test {
 protected:
  std::optional<DataTestEnv> env{std::in_place};

  void Reset() {
    env.reset();
    env.emplace();
  }
  void Edit(const std::string& name, const std::string& text) { test::WriteText(env->Working(name), text); }
  std::string Working(const std::string& name) { return test::ReadText(env->Working(name)); }
  std::string Packaged(const std::string& name) { return test::ReadText(env->Packaged(name)); }
  std::vector<fs::path> BackupFolders() {
    std::vector<fs::path> folders;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(env->Persistent() / "XML/Backup", error)) {
      folders.push_back(entry.path());
    }
    return folders;
  }
  // A first start, leaving the working copies in place and "IsNew" set.
  void FirstStart() {
    DataStore store;
    ASSERT_TRUE(DataTestEnv::Start(store));
    DataTestEnv::MarkStarted();
  }
};

TEST_F(DataFilesTest, FreshInstallCopiesAllSixteenFiles) {
  DataStore store;
  ASSERT_TRUE(DataTestEnv::Start(store));
  EXPECT_TRUE(store.isNew);
  for (const char* name : {"User", "UserHave", "PomletData", "PartItemPosition", "PartItemData", "BGItemData",
                           "Object1ItemData", "Object2ItemData", "AnimalItemData", "TextItemData", "BubbleItemData",
                           "ItemSeedData", "StoreItemData", "OrderButtonData", "MissionData", "CollectionData"}) {
    EXPECT_EQ(Working(name), Packaged(name)) << name;
  }
  EXPECT_EQ(store.userDataPath, env->Working("User").string());
  EXPECT_EQ(store.missionPath, env->Working("MissionData").string());
  EXPECT_TRUE(store.recoveredFiles.empty());
  EXPECT_TRUE(BackupFolders().empty());
}

// The keep table: catalogs always come fresh from the package; saves are kept
// while "IsNew" is present and replaced (into a backup folder) once it is lost.
TEST_F(DataFilesTest, KeepRuleTable) {
  struct Case {
    const char* situation;
    bool preferencesKept;
    bool savesKept;
  };
  const Case cases[] = {{"normal start", true, true}, {"preferences lost", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    Reset();
    FirstStart();
    const std::string editedSave = "<User><DateTime/><Coins><HaveCoins coin_seq=\"0\" have=\"77\"/></Coins>"
                                   "<HaveBundle/><Collections/></User>";
    Edit("User", editedSave);
    Edit("PartItemData", "<PartItemData/>");
    if (!c.preferencesKept) Preferences::DeleteAll();

    DataStore store;
    ASSERT_TRUE(DataTestEnv::Start(store));
    EXPECT_EQ(store.isNew, !c.preferencesKept);
    EXPECT_EQ(Working("PartItemData"), Packaged("PartItemData"));
    if (c.savesKept) {
      EXPECT_EQ(Working("User"), editedSave);
      EXPECT_EQ(store.LoadUserCoins(0), 77);
      EXPECT_TRUE(BackupFolders().empty());
    } else {
      EXPECT_EQ(Working("User"), Packaged("User"));
      EXPECT_EQ(store.LoadUserCoins(0), 0);
      const auto folders = BackupFolders();
      ASSERT_EQ(folders.size(), 1u);
      EXPECT_EQ(test::ReadText(folders[0] / "User.xml"), editedSave);
      EXPECT_TRUE(fs::exists(folders[0] / "UserHave.xml"));
      EXPECT_TRUE(fs::exists(folders[0] / "PomletData.xml"));
      EXPECT_FALSE(fs::exists(folders[0] / "PartItemData.xml"));
    }
  }
}

// A start where nothing changed writes nothing (no catalog copy, no last
// good copy); a changed catalog or save still costs exactly its one write and
// the two syncs of it (the file, then its folder).
TEST_F(DataFilesTest, AnUnchangedStartWritesNoFile) {
  FirstStart();
  const std::string changedUser =
      "<User><DateTime/><Coins><HaveCoins coin_seq=\"0\" have=\"5\"/></Coins><HaveBundle/><Collections/></User>";
  struct Case {
    const char* situation;
    const char* edited;  // working file changed before the start, or nullptr
    std::string text;
    int writes;
    int syncs;
  };
  const Case cases[] = {{"nothing changed", nullptr, "", 0, 0},
                        {"a catalog damaged", "BGItemData", "<BGItemData/>", 1, 2},
                        {"a save changed", "User", changedUser, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    {
      DataStore settle;  // brings the last good copies up to the earlier round's saves
      ASSERT_TRUE(DataTestEnv::Start(settle));
    }
    if (c.edited) Edit(c.edited, c.text);
    int writes = 0;
    int syncs = 0;
    AtomicFile::SetFaultInjector([&writes, &syncs](AtomicFile::Step step) {
      writes += step == AtomicFile::Step::CreateTemp ? 1 : 0;
      syncs += step == AtomicFile::Step::SyncFile || step == AtomicFile::Step::SyncFolder ? 1 : 0;
      return false;
    });
    DataStore store;
    const bool started = DataTestEnv::Start(store);
    AtomicFile::SetFaultInjector(nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(writes, c.writes);
    EXPECT_EQ(syncs, c.syncs);
    EXPECT_EQ(Working("BGItemData"), Packaged("BGItemData"));
    EXPECT_EQ(test::ReadText(env->Persistent() / "XML/LastGood/User.xml"), Working("User"));
  }
  EXPECT_EQ(Working("User"), changedUser);
}

// Damaged preferences never look like a fresh install: saves that exist are
// kept and "IsNew" is written back. Only preferences that are really gone
// reset the progress.
TEST_F(DataFilesTest, DamagedPreferencesKeepTheSaves) {
  struct Case {
    const char* what;
    std::optional<std::string> prefs;  // none: the file is gone
    bool savesKept;
  };
  const Case cases[] = {
      {"empty", std::string(), true},
      {"truncated", std::string("<Preferences><Int key=\"IsNew\" va"), true},
      {"garbage", std::string("\x01\x02\x03"), true},
      {"IsNew not a number", std::string("<Preferences><Int key=\"IsNew\" value=\"one\"/></Preferences>"), true},
      {"gone", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    FirstStart();
    ASSERT_TRUE(Preferences::Save());
    {
      DataStore store;
      ASSERT_TRUE(DataTestEnv::Start(store));
      ASSERT_TRUE(store.SaveUserCoinsAdd(0, 42));
    }
    const fs::path prefs = env->Persistent() / Preferences::FileName();
    fs::remove(env->Persistent() / Preferences::LastGoodFileName());
    if (c.prefs) {
      test::WriteText(prefs, *c.prefs);
    } else {
      fs::remove(prefs);
    }
    Preferences::Load();

    DataStore store;
    ASSERT_TRUE(DataTestEnv::Start(store));
    EXPECT_EQ(store.isNew, !c.savesKept);
    EXPECT_EQ(store.LoadUserCoins(0), c.savesKept ? 42 : 0);
    EXPECT_EQ(BackupFolders().empty(), c.savesKept);
    EXPECT_EQ(Preferences::GetInt("IsNew"), c.savesKept ? 1 : 0);
  }
}

TEST_F(DataFilesTest, MissionDataIsCopiedButNotLoaded) {
  Edit("MissionData", "stale");
  DataTestEnv::MarkStarted();
  DataStore store;
  ASSERT_TRUE(DataTestEnv::Start(store));
  EXPECT_EQ(Working("MissionData"), Packaged("MissionData"));
}

TEST_F(DataFilesTest, UnreadablePackagedCopyWritesNoEmptyFile) {
  LogCapture log;
  fs::remove(env->Packaged("OrderButtonData"));
  DataStore store;
  store.GetAllPath();
  EXPECT_FALSE(fs::exists(env->Working("OrderButtonData")));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "OrderButtonData.xml cannot be read"));
  EXPECT_FALSE(store.LoadXml());
  EXPECT_TRUE(store.loadFailed);

  // A present working copy is kept rather than deleted when the package fails.
  Edit("BGItemData", "<BGItemData><row item_seq=\"9\" bg_seq=\"9\" item_type=\"0\"/></BGItemData>");
  fs::remove(env->Packaged("BGItemData"));
  store.GetAllPath();
  EXPECT_NE(Working("BGItemData").find("item_seq=\"9\""), std::string::npos);
}

// Damaged working copies of saves: restored from the last good copy when one
// exists, otherwise from the package; flagged for the start-up flow with
// where the content came from.
TEST_F(DataFilesTest, DamagedSavesAreRecovered) {
  struct Case {
    const char* what;
    std::string content;
    bool haveLastGood;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"not well-formed", "<PomletData><MAIN>", true},
      {"garbage", "\x01\x02 not xml at all", true},
      {"empty, no last good copy", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    FirstStart();
    {
      DataStore store;
      ASSERT_TRUE(DataTestEnv::Start(store));
      ASSERT_TRUE(store.SaveMainToSlotXML(3));
      ASSERT_TRUE(store.SaveMainToSlotXML(4));  // the last save: the last good copy holds the one before
    }
    if (!c.haveLastGood) fs::remove_all(env->Persistent() / "XML/LastGood");
    Edit("PomletData", c.content);

    LogCapture log;
    DataStore store;
    ASSERT_TRUE(DataTestEnv::Start(store));
    EXPECT_EQ(store.recoveredFiles, (std::vector<DataStore::Recovery>{{"PomletData", c.haveLastGood}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PomletData.xml cannot be loaded"));
    EXPECT_EQ(store.isSelectSlot(3), c.haveLastGood);
    EXPECT_FALSE(store.isSelectSlot(4));
    EXPECT_TRUE(store.nodeMAIN);
    const auto folders = BackupFolders();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(test::ReadText(folders[0] / "PomletData.damaged.xml"), c.content);

    DataStore again;  // the working copy itself is good again
    ASSERT_TRUE(DataTestEnv::Start(again));
    EXPECT_TRUE(again.recoveredFiles.empty());
    EXPECT_EQ(again.isSelectSlot(3), c.haveLastGood);
  }
}

// A readable save without a node the store relies on keeps what it holds and
// gets the node back (shaped like the packaged copy's), on disk as well.
TEST_F(DataFilesTest, AMissingChildNodeIsAddedAndTheRestKept) {
  struct Case {
    const char* file;
    std::string content;
    const char* added;
  };
  const Case cases[] = {
      {"User",
       "<User><DateTime><DayCount day_count=\"12\"/></DateTime><Coins><HaveCoins coin_seq=\"0\" have=\"345\"/>"
       "</Coins><Collections/></User>",
       "HaveBundle"},
      {"User", "<User><DateTime><DayCount day_count=\"12\"/></DateTime><HaveBundle/><Collections/></User>", "Coins"},
      {"PomletData", "<PomletData><MAIN/></PomletData>", "ALL_SLOT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " without " + c.added);
    Reset();
    FirstStart();
    Edit(c.file, c.content);

    LogCapture log;
    DataStore store;
    ASSERT_TRUE(DataTestEnv::Start(store));
    EXPECT_TRUE(store.recoveredFiles.empty());
    EXPECT_TRUE(BackupFolders().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("had no \"") + c.added + "\" node"));
    EXPECT_NE(Working(c.file).find(std::string("<") + c.added), std::string::npos);
    if (std::string(c.file) == "User") {
      EXPECT_EQ(store.LoadUserDayCount(), 12);
      EXPECT_EQ(store.LoadUserCoins(0), std::string(c.added) == "Coins" ? 0 : 345);
      EXPECT_TRUE(store.SaveStoreBundleOne(2));
      EXPECT_EQ(store.LoadStoreBundleList(), std::vector<int>{2});
    } else {
      EXPECT_TRUE(store.SaveMainToSlotXML(1));
      EXPECT_TRUE(store.isSelectSlot(1));
    }
  }
}

// Each successful save keeps the content it replaced as the last good copy,
// so a damaged file loses at most its last save, even within one session.
TEST_F(DataFilesTest, RecoveryLosesAtMostTheLastSave) {
  FirstStart();
  {
    DataStore store;
    ASSERT_TRUE(DataTestEnv::Start(store));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(store.SaveUserCoinsAdd(0, 10));
  }
  Edit("User", "<User><Coins>");
  DataStore store;
  ASSERT_TRUE(DataTestEnv::Start(store));
  EXPECT_EQ(store.recoveredFiles, (std::vector<DataStore::Recovery>{{"User", true}}));
  EXPECT_EQ(store.LoadUserCoins(0), 40);
}

// The last good copy is kept by a second name for the replaced file when the
// folder allows links (no bytes written for it), else written out; either
// way it holds what the save replaced.
TEST_F(DataFilesTest, TheLastGoodCopyIsTheReplacedFileLinkedOrWritten) {
  for (const bool linkFails : {false, true}) {
    SCOPED_TRACE(linkFails ? "links refused" : "links allowed");
    Reset();
    FirstStart();
    DataStore store;
    ASSERT_TRUE(DataTestEnv::Start(store));
    ASSERT_TRUE(store.SaveUserCoinsAdd(0, 10));
    const std::string before = Working("User");
    // Held open so that its inode number cannot be handed to a new file.
    const int replaced = ::open(env->Working("User").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(replaced, 0);
    struct stat working {};
    ASSERT_EQ(::fstat(replaced, &working), 0);
    AtomicFile::SetFaultInjector([linkFails](AtomicFile::Step step) { return linkFails && step == AtomicFile::Step::Link; });
    const bool saved = store.SaveUserCoinsAdd(0, 10);
    AtomicFile::SetFaultInjector(nullptr);
    ASSERT_TRUE(saved);
    const fs::path lastGood = env->Persistent() / "XML/LastGood/User.xml";
    EXPECT_EQ(test::ReadText(lastGood), before);
    EXPECT_NE(Working("User"), before);
    struct stat kept {};
    ASSERT_EQ(::stat(lastGood.c_str(), &kept), 0);
    EXPECT_EQ(kept.st_ino == working.st_ino, !linkFails) << "the replaced file itself, not a copy of its bytes";
    ::close(replaced);
  }
}

// A packaged catalog that does not load never replaces a working copy that
// does; with no loadable copy at all the start cannot complete.
TEST_F(DataFilesTest, AnUnloadablePackagedCatalogNeverReplacesAWorkingCopy) {
  struct Case {
    const char* what;
    std::string packaged;
  };
  const Case cases[] = {{"empty", ""}, {"truncated", "<BGItemData><row item_seq=\"1\""}, {"garbage", "\xff\xfe??"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    FirstStart();
    const std::string good = Working("BGItemData");
    test::WriteText(env->Packaged("BGItemData"), c.packaged);
    {
      LogCapture log;
      DataStore store;
      ASSERT_TRUE(DataTestEnv::Start(store));
      EXPECT_EQ(Working("BGItemData"), good);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "the packaged BGItemData.xml cannot be"));
      EXPECT_TRUE(store.recoveredFiles.empty());
    }
    Edit("BGItemData", "<BGItemData><row");  // now the working copy is damaged too
    DataStore store;
    EXPECT_FALSE(DataTestEnv::Start(store));
    EXPECT_TRUE(store.loadFailed);
  }
}

// A damaged catalog working copy is copied again from the package without a
// notice for the player.
TEST_F(DataFilesTest, ADamagedCatalogIsCopiedAgainSilently) {
  FirstStart();
  DataStore store;
  store.ReadIsNew();
  store.GetAllPath();
  Edit("AnimalItemData", "<AnimalItemData>");
  ASSERT_TRUE(store.LoadXml());
  EXPECT_TRUE(store.recoveredFiles.empty());
  EXPECT_EQ(Working("AnimalItemData"), Packaged("AnimalItemData"));
}

TEST_F(DataFilesTest, LoadXmlReflectsReplacedSavesAndKeepsIndexes) {
  FirstStart();
  DataStore store;
  ASSERT_TRUE(DataTestEnv::Start(store));
  const size_t parts = store.allPartItemDic.size();
  Edit("User", "<User><DateTime/><Coins><HaveCoins coin_seq=\"0\" have=\"1234\"/></Coins><HaveBundle/>"
               "<Collections/></User>");
  ASSERT_TRUE(store.LoadXml());
  EXPECT_EQ(store.LoadUserCoins(0), 1234);
  EXPECT_EQ(store.allPartItemDic.size(), parts);
  EXPECT_EQ(store.listAllPartDic.at(12).Size(), 3u);
}

}  // namespace
}  // namespace meow
