/*
 * Checks how settings are merged from two XML files, a packaged one under the assets path and an
 * optional user one under the persistent data path. The fixture writes the packaged file into a
 * temp folder and points the global Paths at it; a test may then add a user file before it calls
 * Settings::Load, since Get answers from what Load read. The last test stands apart and loads the
 * settings file of the source tree itself.
 */
#include "engine/base/Application.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Paths.h"
#include "engine/base/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace meow {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(assets);
    std::filesystem::create_directories(data);
    Paths::SetAssetsPath(assets);
    Paths::SetPersistentDataPath(data);
    ASSERT_TRUE(AtomicFile::Write(assets / "settings.xml",
                                  "<Settings>"
                                  "<Setting key=\"ads.testMode\" value=\"True\"/>"
                                  "<Setting key=\"links.terms\" value=\"https://a.example/terms\"/>"
                                  "<Setting key=\"cloud.bucket\" value=\"\"/>"
                                  "</Settings>"));
  }

  // Members are initialised in declaration order, so dir must stay above the two paths built from
  // it.
  test::TempDir dir;
  std::filesystem::path assets = dir.Path() / "assets";
  std::filesystem::path data = dir.Path() / "data";
};

TEST_F(SettingsTest, UserFileOverridesKeyByKey) {
  ASSERT_TRUE(AtomicFile::Write(data / "settings.xml",
                                "<Settings><Setting key=\"ads.testMode\" value=\"False\"/>"
                                "<Setting key=\"cloud.bucket\" value=\"https://bucket.example\"/></Settings>"));
  Settings::Load();
  EXPECT_EQ(Settings::Get("ads.testMode"), "False");
  EXPECT_EQ(Settings::Get("cloud.bucket"), "https://bucket.example");
  EXPECT_EQ(Settings::Get("links.terms"), "https://a.example/terms");
  // The key is in neither file, so the fallback comes back.
  EXPECT_EQ(Settings::Get("signin.clientId", "none"), "none");
}

TEST_F(SettingsTest, WithoutUserFilePackagedValuesApply) {
  Settings::Load();
  EXPECT_EQ(Settings::Get("ads.testMode"), "True");
  // The packaged file holds this key with an empty value, which counts as present: the result is
  // empty and not the fallback.
  EXPECT_EQ(Settings::Get("cloud.bucket", "default"), "");
}

TEST_F(SettingsTest, DamagedUserFileIsIgnored) {
  // The text breaks off inside a tag, after a readable "False". The whole user file is dropped, so
  // the packaged "True" stays.
  ASSERT_TRUE(AtomicFile::Write(data / "settings.xml", "<Settings><Setting key=\"ads.testMode\" value=\"False\""));
  LogCapture log;
  Settings::Load();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "user settings.xml"));
  EXPECT_EQ(Settings::Get("ads.testMode"), "True");
}

TEST(PackagedSettings, SourceFileHoldsEveryKeyWithSafeValues) {
  Paths::SetAssetsPath(std::filesystem::path(MEOW_SOURCE_DIR) / "assets");
  // An empty data folder means that no user file can override the packaged values.
  test::TempDir data;
  Paths::SetPersistentDataPath(data.Path());
  LogCapture log;
  Settings::Load();
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_EQ(Settings::Get("ads.appId"), "ca-app-pub-3940256099942544~3347511713");
  EXPECT_EQ(Settings::Get("ads.bannerUnitId"), "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(Settings::Get("ads.interstitialUnitId"), "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(Settings::Get("ads.rewardedUnitId"), "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(Settings::Get("ads.testMode"), "True");
  // The fallback "missing" tells a key that is present but empty from one that is absent.
  for (const char* key : {"ads.testDeviceId", "cloud.bucket", "signin.clientId"})
    EXPECT_EQ(Settings::Get(key, "missing"), "") << key;
  for (const char* key : {"links.terms", "links.storeAndroid", "links.moreGames"}) {
    const std::string link = Settings::Get(key);
    EXPECT_TRUE(Application::IsWebUrl(link)) << key;
    EXPECT_TRUE(link.starts_with("https://meowdrobe.example/")) << key;
  }
}

}  // namespace
}  // namespace meow
