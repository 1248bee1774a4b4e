/*
 * Drives the game from the intro scene to the making scene and checks what each start leaves on
 * screen, on disk and in the preferences. A GameRun is built around a scripted advert provider,
 * frames are stepped until the sign-in check has ended and the advert SDK has been asked to start,
 * and the test then lets the SDK report. Where a second start is needed, the first GameRun lives
 * in an inner scope, so its engine is gone before files are changed and the next run begins. The
 * shared fixture fixes folder, clock and language, which makes the expected dates and texts exact.
 */
#include <gtest/gtest.h>

#include "StartupTestEnv.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include <optional>
#include <string>

#include "audio/AudioManager.h"
#include "data/XMLManager.h"
#include "engine/ui/Text.h"
#include "engine/base/Application.h"
#include "engine/base/Localization.h"
#include "engine/core/GameObject.h"
#include "game/InGameManager.h"
#include "ui/AlertView.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

// Base names of the XML files that must exist after a first start; Working() adds the folder and
// the .xml suffix.
constexpr const char* kAllFiles[] = {"User", "UserHave", "PomletData", "PartItemPosition", "PartItemData",
                                     "BGItemData", "Object1ItemData", "Object2ItemData", "AnimalItemData",
                                     "TextItemData", "BubbleItemData", "ItemSeedData", "StoreItemData",
                                     "OrderButtonData", "MissionData", "CollectionData"};

using test::GameRun;
using test::ReadText;
using StartupFlowTest = test::StartupTest;

// Walks through one first start and halts at the two places where the start waits: the sign-in
// check, seen through canStart, and the advert SDK, which reports when the test calls
// CompleteInitialize. It steps the frames itself instead of using StartToMaking, so the state at
// both halts can be examined.
TEST_F(StartupFlowTest, FreshStartRunsTheSequenceAndOpensMakingOnlyAfterTheAdvertSdk) {
  auto ads = std::make_shared<ScriptedAdProvider>();
  GameRun run(ads);
  ASSERT_TRUE(run.Open());
  run.Frames(2);
  IntroCanvas* intro = run.Intro();
  // Pointers are guarded with ASSERT because it leaves the test at once; after a failed EXPECT the
  // next lines would dereference null.
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(Preferences::GetString("SettingLanguage"), "English");
  EXPECT_EQ(GameObject::Find("Canvas/StartLabel")->GetComponent<Text>()->text, "Tap to start");
  ASSERT_NE(AudioManager::Inst(), nullptr);
  ASSERT_NE(AudioManager::Inst()->CurrentMusicClip(), nullptr);
  EXPECT_EQ(AudioManager::Inst()->CurrentMusicClip()->Name(), "Dezizodu_Dozi_BGM");
  EXPECT_TRUE(AudioManager::Inst()->IsMusicPlaying());
  // The advert service started with the intro: get-item and exit-making preloads.
  EXPECT_EQ(ads->Units(AdFormat::Rewarded).size(), 1u);
  EXPECT_EQ(ads->Units(AdFormat::Interstitial).size(), 1u);

  // A tap during the sign-in check says the game is getting ready, and the
  // start runs by itself once the check has ended.
  EXPECT_FALSE(intro->canStart);
  run.PressStart();
  run.Frames(5);
  EXPECT_TRUE(run.LoadingShown());
  EXPECT_EQ(GameObject::Find("Canvas/LoadingPanel/Label")->GetComponent<Text>()->text,
            Localization::Get("UI.GettingReady"));
  // The early tap shows the panel but must not yet create the working files.
  EXPECT_FALSE(fs::exists(Working("User")));
  // Allows the check 120 frames, two seconds at 1/60 s a step. Stopping as soon as canStart is set
  // keeps the single frame below the first one after the check.
  for (int i = 0; i < 120 && !intro->canStart; ++i) run.Frames(1);
  ASSERT_TRUE(intro->canStart);
  // There is no second press here: the tap made before the check ended has to bring up the loading
  // text and the files.
  run.Frames(1);

  EXPECT_TRUE(run.LoadingShown());
  EXPECT_EQ(GameObject::Find("Canvas/LoadingPanel/Label")->GetComponent<Text>()->text, "Loading…");
  for (const char* name : kAllFiles) EXPECT_TRUE(fs::exists(Working(name))) << name;
  for (int i = 0; i < 30 && !ads->InitializeRequested(); ++i) run.Frames(1);
  ASSERT_TRUE(ads->InitializeRequested());

  // Everything before the advert SDK's report is done...
  EXPECT_FLOAT_EQ(Preferences::GetFloat("BGMVol", -1), 0.5f);
  // The default of -1 differs from the expected values, so a key that was never stored fails
  // instead of passing by its default.
  EXPECT_FLOAT_EQ(Preferences::GetFloat("SFXVol", -1), 0.5f);
  EXPECT_EQ(Preferences::GetInt("BGMMute", -1), 1);
  EXPECT_EQ(Preferences::GetInt("SFXMute", -1), 1);
  EXPECT_EQ(Preferences::GetInt("FontColor", -1), 0);
  EXPECT_EQ(Preferences::GetInt("CollectionStage", -1), 0);
  EXPECT_EQ(Preferences::GetInt("IsPush", -1), 0);
  EXPECT_EQ(Preferences::GetInt("IsNew", -1), 1);
  XMLManager* xml = XMLManager::Instance();
  ASSERT_NE(xml, nullptr);
  for (const char* stamp : {"FirstDateTime", "PrevDateTime", "StartDateTime"}) {
    // The fixture set the clock to this moment, so the three stamps of a first start are equal.
    EXPECT_EQ(xml->LoadUserDateTime(stamp), "2026-12-23 16:06:43") << stamp;
  }
  ASSERT_NE(InGameManager::Instance, nullptr);
  EXPECT_LE(InGameManager::Instance->wheelStartTime, -5);

  // ...and the intro stays until it reports.
  run.Frames(120);
  // After 120 more frames the intro must still be active, which shows that the change of scene
  // waits for the report and not for two seconds to pass.
  EXPECT_EQ(SceneManager::ActiveSceneName(), "IntroScene");
  EXPECT_FALSE(GameRun::MakingShown());
  // An empty optional means that no consent value has reached the provider; after the report it
  // must hold true.
  EXPECT_FALSE(ads->Consent().has_value());
  ads->CompleteInitialize();
  run.Frames(3);
  EXPECT_TRUE(GameRun::MakingShown());
  EXPECT_EQ(ads->Consent(), std::optional<bool>(true));
  // The services survived the change of screen.
  EXPECT_NE(XMLManager::Instance(), nullptr);
  EXPECT_NE(InGameManager::Instance, nullptr);
  EXPECT_NE(AdsManager::Instance, nullptr);
  EXPECT_NE(CloudManager::Instance, nullptr);
}

// Two starts on one data folder, 25 hours apart, with a coin change and an altered catalog between
// them. The saves have to carry over, while the catalog has to come from the package again.
TEST_F(StartupFlowTest, SecondRunKeepsTheSavesAndReplacesTheCatalogs) {
  {
    auto ads = std::make_shared<ScriptedAdProvider>();
    GameRun run(ads);
    ASSERT_TRUE(StartToMaking(run, *ads));
    ASSERT_TRUE(XMLManager::Instance()->SaveUserCoinsAdd(0, 1234));
  }
  // Read after the inner scope has closed, so this is the save as the next run finds it. The
  // search for 1234 further down proves that the coins had reached the disk.
  const std::string user = ReadText(Working("User"));
  // Well-formed XML without items: it differs from the packaged catalog without being broken, so
  // this is about replacing a file and not about repairing one.
  std::ofstream(Working("BGItemData"), std::ios::trunc) << "<BGItemData/>";
  // 25 hours after 2026-12-23 16:06:43 is 2026-12-24 17:06:43, so the second start falls on the
  // next date.
  Clock::Advance(25 * 3600);

  auto ads = std::make_shared<ScriptedAdProvider>();
  GameRun run(ads);
  ASSERT_TRUE(StartToMaking(run, *ads));
  XMLManager* xml = XMLManager::Instance();
  EXPECT_EQ(ReadText(Working("BGItemData")), ReadText(fs::path(MEOW_BINARY_DIR) / "assets/xml/BGItemData.xml"));
  // FirstDateTime keeps the moment of the first start, while PrevDateTime moves on to the present
  // one.
  EXPECT_EQ(xml->LoadUserDateTime("FirstDateTime"), "2026-12-23 16:06:43");
  EXPECT_EQ(xml->LoadUserDateTime("PrevDateTime"), "2026-12-24 17:06:43");
  EXPECT_EQ(InGameManager::Instance->coins, xml->LoadUserCoins(0));
  EXPECT_NE(user.find("1234"), std::string::npos);
  EXPECT_TRUE(InGameManager::Instance->newToday);
  EXPECT_EQ(xml->LoadUserDayCount(), 1);
  EXPECT_FALSE(InGameManager::Instance->firstDay);
}

// The runs of the loop share their preferences. The first finds none, takes Japanese from LANG and
// stores it; the second has Korean in LANG but must still give Japanese, because a stored language
// comes before the system's.
TEST_F(StartupFlowTest, FirstStartTakesTheSystemLanguageAndTheStoredOneWinsLater) {
  struct Case {
    const char* lang;
    const char* stored;
  };
  for (const Case& c : {Case{"ja_JP.UTF-8", "Japanese"}, Case{"ko_KR.UTF-8", "Japanese"}}) {
    SCOPED_TRACE(c.lang);
    setenv("LANG", c.lang, 1);
    auto ads = std::make_shared<ScriptedAdProvider>();
    GameRun run(ads);
    ASSERT_TRUE(run.Open());
    run.Frames(2);
    EXPECT_EQ(Preferences::GetString("SettingLanguage"), c.stored);
  }
  // Removes the stored language so that the system's counts again. Save is needed because the
  // GameRun constructor loads the preferences from disk and would otherwise bring Japanese back.
  Preferences::DeleteAll();
  Preferences::Save();
  // For a French system the expected setting is English.
  setenv("LANG", "fr_FR.UTF-8", 1);
  auto ads = std::make_shared<ScriptedAdProvider>();
  GameRun run(ads);
  ASSERT_TRUE(run.Open());
  run.Frames(2);
  EXPECT_EQ(Preferences::GetString("SettingLanguage"), "English");
}

}  // namespace
}  // namespace meow

namespace meow {
namespace {

// Files damaged between runs are repaired; the player is told what happened
// before the making screen opens, and the start goes on once the notice is
// confirmed. A catalog copied again needs no word.
TEST_F(StartupFlowTest, RepairsAreShownBeforeTheMakingScreen) {
  // One kind of damage. The damage function runs between two starts, and keys lists the
  // localization keys of the notice in the order of its lines.
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::vector<const char*> keys;  // the notice's lines; none: no notice
  };
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next start reads it.
  const auto write = [](const fs::path& path, const char* text) { std::ofstream(path, std::ios::trunc) << text; };
  // The lambdas refer to write and to the fixture, which both outlive the loop. Nothing is damaged
  // until damage() is called.
  const Case cases[] = {
      {"save with a last good copy",
       [&, this] { write(Working("PomletData"), "<PomletData><MAIN"); },
       {"UI.SaveRestoredLastGood"}},
      {"save without a last good copy",
       [&, this] {
         // An empty save with the last good copies removed leaves nothing to restore, so the
         // notice has to say that the save was started over.
         write(Working("User"), "");
         fs::remove_all(data / "XML/LastGood");
       },
       {"UI.SaveStartedOver"}},
      {"preferences with a last good copy",
       [&, this] { write(data / Preferences::FileName(), "<Preferences><Int"); },
       {"UI.SettingsRestored"}},
      {"preferences and a save, nothing good left",
       [&, this] {
         // With both the preferences and a save beyond repair, the notice has two lines, the save
         // first and the settings second.
         write(data / Preferences::FileName(), "garbage");
         fs::remove(data / Preferences::LastGoodFileName());
         write(Working("UserHave"), "<UserHave>");
         fs::remove_all(data / "XML/LastGood");
       },
       {"UI.SaveStartedOver", "UI.SettingsReset"}},
      {"catalog only", [&, this] { write(Working("BGItemData"), "<BG"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder and cleared preferences, so the damage of the case
    // before cannot carry over.
    fs::remove_all(data);
    fs::create_directories(data);
    Preferences::DeleteAll();
    {
      auto ads = std::make_shared<ScriptedAdProvider>();
      GameRun run(ads);
      ASSERT_TRUE(StartToMaking(run, *ads));
      ASSERT_TRUE(XMLManager::Instance()->SaveUserCoinsAdd(0, 5));  // a second save: a last good copy exists
      ASSERT_TRUE(Preferences::Save());
    }
    // Comes after the first run's engine has been destroyed and before the next run loads the
    // preferences, so the second start is the one that meets the damage.
    c.damage();

    auto ads = std::make_shared<ScriptedAdProvider>();
    GameRun run(ads);
    // When a notice is due, StartToMaking must return false, because the start waits for the
    // player to confirm. The case without keys goes straight through and ends here.
    EXPECT_EQ(StartToMaking(run, *ads), c.keys.empty());
    if (c.keys.empty()) continue;
    AlertView* alert = GameObject::FindObjectOfType<AlertView>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->IsOpen());
    std::string expected;
    // Adds a line break only once there is text, so one key gives its plain text and two keys give
    // the first text, a break and the second.
    for (const char* key : c.keys) expected += (expected.empty() ? "" : "\n") + Localization::Get(key);
    EXPECT_EQ(alert->thisText->text, expected);
    run.Frames(30);  // the popup finishes opening
    // Confirming the notice is enough to let the start go on; the advert SDK needs no second
    // report, as StartToMaking has already called CompleteInitialize.
    alert->OnCheckButtonClick();
    run.Frames(30);
    EXPECT_TRUE(GameRun::MakingShown());
    EXPECT_EQ(Preferences::GetInt("IsNew"), 1);
  }
}

// A packaged catalog that does not load, with no working copy to fall back
// on: the start says so on screen instead of loading for ever, and closing
// the notice ends the game.
TEST_F(StartupFlowTest, DamagedGameFilesSayTheGameCannotStart) {
  // The fixture points at the build's own assets, which other tests use, so this test puts
  // together a separate assets folder that it may damage.
  const fs::path assets = data / "assets";
  const fs::path built = fs::path(MEOW_BINARY_DIR) / "assets";
  fs::create_directories(assets);
  for (const auto& entry : fs::directory_iterator(built)) {
    // The xml folder is copied because a file in it is emptied below. The other entries are only
    // read, so links to them will do.
    if (entry.path().filename() == "xml") {
      fs::copy(entry.path(), assets / "xml", fs::copy_options::recursive);
    } else {
      fs::create_symlink(entry.path(), assets / entry.path().filename());
    }
  }
  // Opening with trunc empties the copy. Through a link this would empty the build's own catalog.
  std::ofstream(assets / "xml/PartItemData.xml", std::ios::trunc) << "";
  Paths::SetAssetsPath(assets);
  // Both paths have to be set before the GameRun is built, since its constructor loads the
  // preferences. The private folder is new, so it holds no working copy of the catalog.
  Paths::SetPersistentDataPath(data / "private");

  auto ads = std::make_shared<ScriptedAdProvider>();
  GameRun run(ads);
  EXPECT_FALSE(StartToMaking(run, *ads));
  run.Frames(30);
  EXPECT_FALSE(run.LoadingShown());
  AlertView* alert = GameObject::FindObjectOfType<AlertView>();
  ASSERT_NE(alert, nullptr);
  ASSERT_TRUE(alert->IsOpen());
  EXPECT_EQ(alert->thisText->text, Localization::Get("UI.GameFilesDamaged"));
  // Checked before and after the confirmation: the request to quit has to come from closing the
  // notice and not from the failure itself.
  EXPECT_FALSE(Application::QuitRequested());
  alert->OnCheckButtonClick();
  run.Frames(30);
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_FALSE(GameRun::MakingShown());
}

}  // namespace
}  // namespace meow
