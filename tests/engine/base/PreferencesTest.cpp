/*
 * Checks the key-value store Preferences: typed values live in memory, Save writes them to
 * prefs.xml under the persistent data path, and Load replaces memory with what the file holds.
 * Beside that file lies a last good copy, which Load turns to when the main file is damaged.
 * Store, data path and the AtomicFile fault injector are static, so the fixture resets them around
 * each test. The injector is called with the steps of a write and makes a step fail by returning
 * true; tests use it both to break a save and to count writes.
 */
#include "engine/base/AtomicFile.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "support/TempDir.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

namespace meow {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetPersistentDataPath(dir.Path() / "data");
    Preferences::DeleteAll();
  }
  void TearDown() override {
    // An injector may refer to locals of its test, as the write counter below does. When an ASSERT
    // returns early, this is the line that removes it before the next write could call it.
    AtomicFile::SetFaultInjector(nullptr);
    Preferences::DeleteAll();
  }

  // Save, forget everything in memory, read the file again.
  static void Restart() {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's checks
    // still run afterwards.
    ASSERT_TRUE(Preferences::Save());
    // Clears memory only; the file just saved stays, and values found after the Load must have
    // come from it.
    Preferences::DeleteAll();
    ASSERT_FALSE(Preferences::HasKey("FontColor"));
    Preferences::Load();
  }

  test::TempDir dir;
};

TEST_F(PreferencesTest, ValuesSurviveRestart) {
  Preferences::SetInt("FontColor", 11);
  Preferences::SetInt("Min", std::numeric_limits<int>::min());
  Preferences::SetFloat("BgmVolume", 0.1f);
  Preferences::SetFloat("Tiny", 1e-7f);
  Preferences::SetString("SettingLanguage", "Korean");
  // Written raw into an XML attribute, the quotes and "<" would break the document, and the tab
  // and line breaks would be read back as spaces. They survive only if escaped.
  Preferences::SetString("Name", "냥이 \"<&>\"\n\tline\r2");
  Preferences::SetString("Empty", "");
  Restart();

  EXPECT_EQ(Preferences::GetInt("FontColor"), 11);
  EXPECT_EQ(Preferences::GetInt("Min"), std::numeric_limits<int>::min());
  EXPECT_EQ(Preferences::GetFloat("BgmVolume"), 0.1f);
  EXPECT_EQ(Preferences::GetFloat("Tiny"), 1e-7f);
  EXPECT_EQ(Preferences::GetString("SettingLanguage"), "Korean");
  EXPECT_EQ(Preferences::GetString("Name"), "냥이 \"<&>\"\n\tline\r2");
  EXPECT_TRUE(Preferences::HasKey("Empty"));
  // An empty string is a stored value, so the default is not used.
  EXPECT_EQ(Preferences::GetString("Empty", "default"), "");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "prefs.xml"));
}

TEST_F(PreferencesTest, DefaultsForMissingKeysAndOtherTypes) {
  Preferences::SetString("SettingLanguage", "Japanese");
  Preferences::SetInt("IsPush", 1);
  EXPECT_EQ(Preferences::GetInt("Missing", 7), 7);
  EXPECT_EQ(Preferences::GetString("Missing", "empty"), "empty");
  EXPECT_EQ(Preferences::GetFloat("Missing", 0.5f), 0.5f);
  // Getters do not convert between types: a key that holds another type gives the default, just
  // like a missing key. The Int 1 in IsPush is read neither as "1" nor as 1.0.
  EXPECT_EQ(Preferences::GetInt("SettingLanguage", -1), -1);
  EXPECT_EQ(Preferences::GetString("IsPush", "none"), "none");
  EXPECT_EQ(Preferences::GetFloat("IsPush", 2.0f), 2.0f);

  Preferences::SetFloat("IsPush", 0.25f);  // a set replaces the type too
  EXPECT_EQ(Preferences::GetInt("IsPush", -1), -1);
  EXPECT_EQ(Preferences::GetFloat("IsPush"), 0.25f);
}

TEST_F(PreferencesTest, DeletionsPersistOnlyAfterSave) {
  Preferences::SetInt("AppOpenCount", 3);
  Preferences::SetInt("isWriteReview", 1);
  ASSERT_TRUE(Preferences::Save());

  Preferences::DeleteKey("AppOpenCount");
  EXPECT_FALSE(Preferences::HasKey("AppOpenCount"));
  Preferences::Load();  // not saved: the deletion is undone
  EXPECT_EQ(Preferences::GetInt("AppOpenCount"), 3);

  Preferences::DeleteKey("AppOpenCount");
  // Restart saves before it reloads, so this time the deletion reaches the file.
  Restart();
  EXPECT_FALSE(Preferences::HasKey("AppOpenCount"));
  EXPECT_EQ(Preferences::GetInt("isWriteReview"), 1);
}

TEST_F(PreferencesTest, FailedSaveKeepsPreviousFileAndMemory) {
  Preferences::SetInt("FontColor", 1);
  ASSERT_TRUE(Preferences::Save());
  Preferences::SetInt("FontColor", 2);
  // Fails the save at its rename step, before the new content can take the place of the old file.
  AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::Rename; });
  EXPECT_FALSE(Preferences::Save());
  // A failed save does not roll memory back: the 2 stays until the Load below replaces it with the
  // 1 still on disk.
  EXPECT_EQ(Preferences::GetInt("FontColor"), 2);
  AtomicFile::SetFaultInjector(nullptr);
  Preferences::Load();
  EXPECT_EQ(Preferences::GetInt("FontColor"), 1);
}

// A save of what the file already holds does not write it again (no sync);
// a change, or a file that went away, is written.
TEST_F(PreferencesTest, ASaveWritesOnlyWhatTheFilesDoNotHold) {
  Preferences::SetString("SettingLanguage", "Korean");
  ASSERT_TRUE(Preferences::Save());
  Preferences::Load();  // a later start
  int writes = 0;
  AtomicFile::SetFaultInjector([&writes](AtomicFile::Step step) {
    // Counts a file write by its CreateTemp step; returning false lets the write go on.
    writes += step == AtomicFile::Step::CreateTemp ? 1 : 0;
    return false;
  });
  const std::filesystem::path file = dir.Path() / "data" / Preferences::FileName();
  struct Case {
    const char* what;
    std::function<void()> before;
    int writes;
  };
  // The rows share one store and one folder, so their order matters. Saving the changed IsPush
  // writes the main file while the copy still holds the earlier content, so the next save writes
  // once more although no value changed. Only then do both files agree and a save costs nothing.
  const Case cases[] = {
      {"nothing changed", [] {}, 0},
      {"the same value set again", [] { Preferences::SetString("SettingLanguage", "Korean"); }, 0},
      {"a value changed", [] { Preferences::SetInt("IsPush", 0); }, 1},
      {"saved again unchanged: the last good copy catches up", [] {}, 1},
      {"saved again unchanged", [] {}, 0},
      {"the file removed", [&file] { std::filesystem::remove(file); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writes = 0;
    c.before();
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(writes, c.writes);
    EXPECT_TRUE(std::filesystem::exists(file));
  }
  AtomicFile::SetFaultInjector(nullptr);
  EXPECT_EQ(test::ReadText(file), test::ReadText(dir.Path() / "data" / Preferences::LastGoodFileName()));
  Preferences::DeleteAll();
  Preferences::Load();
  EXPECT_EQ(Preferences::GetString("SettingLanguage"), "Korean");
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Preferences::GetInt("IsPush", -1), 0);
}

TEST_F(PreferencesTest, NoFileGivesEmptyStoreWithoutError) {
  Preferences::SetInt("FontColor", 4);
  LogCapture log;
  // Load empties the store even when there is no file to read, so the 4 set above must not
  // survive.
  Preferences::Load();
  EXPECT_FALSE(Preferences::HasKey("FontColor"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(PreferencesTest, DamagedFileGivesEmptyStoreAndError) {
  std::filesystem::create_directories(dir.Path() / "data");
  ASSERT_TRUE(AtomicFile::Write(dir.Path() / "data" / "prefs.xml", "<Preferences><Int key=\"a\" value=\"1\""));
  // A value already in memory shows that a load of unreadable XML still clears the store instead
  // of leaving the old values in place.
  Preferences::SetInt("FontColor", 4);
  LogCapture log;
  Preferences::Load();
  EXPECT_FALSE(Preferences::HasKey("FontColor"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.xml"));
}

TEST_F(PreferencesTest, InvalidEntriesAreSkipped) {
  std::filesystem::create_directories(dir.Path() / "data");
  ASSERT_TRUE(AtomicFile::Write(dir.Path() / "data" / "prefs.xml",
                                "<Preferences>"
                                "<Int key=\"good\" value=\"5\"/>"
                                "<Int key=\"text\" value=\"5x\"/>"
                                "<Int key=\"huge\" value=\"99999999999\"/>"
                                "<Float key=\"nan\" value=\"nan\"/>"
                                "<Float key=\"half\" value=\"0.5\"/>"
                                "<Bool key=\"unknown\" value=\"True\"/>"
                                "<String key=\"novalue\"/>"
                                "</Preferences>"));
  LogCapture log;
  // One bad entry is enough for Damaged, even though the readable ones are kept. There is no last
  // good copy in this folder to restore from.
  EXPECT_EQ(Preferences::Load(), Preferences::LoadOutcome::Damaged);
  EXPECT_EQ(Preferences::GetInt("good"), 5);
  EXPECT_EQ(Preferences::GetFloat("half"), 0.5f);
  for (const char* key : {"text", "huge", "nan", "unknown", "novalue"}) EXPECT_FALSE(Preferences::HasKey(key)) << key;
  // The five are "5x", a number beyond the int range, nan, an element of unknown type and a String
  // without a value.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "skipped 5"));
}

// A damaged file gives way to the last good copy, which each save refreshes
// with the content it replaced; without one, what can be read is kept.
TEST_F(PreferencesTest, DamagedFileIsRestoredFromItsLastGoodCopy) {
  struct Case {
    const char* what;
    std::string content;
    int readableFontColor;  // what is left without a last good copy (0: nothing)
  };
  // The truncated row has a complete FontColor of 3 before the break, yet nothing is left of it,
  // because the document as a whole is not well-formed. In the last row the XML is whole and only
  // the IsNew entry is dropped, so the 3 is kept.
  const Case cases[] = {
      {"empty", "", 0},
      {"truncated", "<Preferences><Int key=\"FontColor\" value=\"3\"/><Int key=\"IsN", 0},
      {"garbage", "\x89PNG\r\n\x1a\n", 0},
      {"IsNew not a number", "<Preferences><Int key=\"FontColor\" value=\"3\"/><Int key=\"IsNew\" value=\"yes\"/>"
                             "</Preferences>",
       3},
  };
  const auto prefsFile = [&] { return dir.Path() / "data" / Preferences::FileName(); };
  for (const Case& c : cases) {
    for (const bool lastGoodKept : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (lastGoodKept ? "" : ", no last good copy"));
      // Removing the folder and loading again starts the round with an empty store and a NoFile
      // outcome, so the damage of the round before does not affect the saves below.
      std::filesystem::remove_all(dir.Path() / "data");
      Preferences::Load();
      Preferences::SetInt("IsNew", 1);
      Preferences::SetInt("FontColor", 2);
      ASSERT_TRUE(Preferences::Save());
      Preferences::SetInt("FontColor", 5);
      ASSERT_TRUE(Preferences::Save());  // the last good copy now holds FontColor 2
      ASSERT_TRUE(AtomicFile::Write(prefsFile(), c.content));
      if (!lastGoodKept) std::filesystem::remove(dir.Path() / "data" / Preferences::LastGoodFileName());

      LogCapture log;
      const Preferences::LoadOutcome outcome = Preferences::Load();
      EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.xml is damaged"));
      EXPECT_EQ(Preferences::LastLoad(), outcome);
      if (lastGoodKept) {
        EXPECT_EQ(outcome, Preferences::LoadOutcome::RestoredFromLastGood);
        // 2 and not 5: the copy is one save behind, so a restore loses the change made by the
        // latest save.
        EXPECT_EQ(Preferences::GetInt("FontColor"), 2);
        EXPECT_EQ(Preferences::GetInt("IsNew"), 1);
      } else {
        EXPECT_EQ(outcome, Preferences::LoadOutcome::Damaged);
        EXPECT_EQ(Preferences::GetInt("FontColor"), c.readableFontColor);
        EXPECT_FALSE(Preferences::HasKey("IsNew"));
      }
      // A save after a damaged start keeps the last good copy as it was.
      ASSERT_TRUE(Preferences::Save());
      // Damaging the file again shows what that save left in the copy. With a copy, 2 comes back
      // once more. Without one the save has not made any, so the outcome is Damaged again, and
      // "junk" holds nothing readable, which gives 0 even in the row that kept 3 before.
      ASSERT_TRUE(AtomicFile::Write(prefsFile(), "junk"));
      EXPECT_EQ(Preferences::Load(), outcome);
      EXPECT_EQ(Preferences::GetInt("FontColor"), lastGoodKept ? 2 : 0);
    }
  }
}

TEST_F(PreferencesTest, OutcomesOfAWholeOrMissingFile) {
  // Nothing has been saved yet, which is an outcome of its own and not counted as damage.
  EXPECT_EQ(Preferences::Load(), Preferences::LoadOutcome::NoFile);
  Preferences::SetInt("FontColor", 1);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(Preferences::Load(), Preferences::LoadOutcome::Loaded);
  EXPECT_EQ(Preferences::LastLoad(), Preferences::LoadOutcome::Loaded);
}

}  // namespace
}  // namespace meow
