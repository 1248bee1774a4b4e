/*
 * Checks how clips enter and leave AudioManager's playlist: by resource path, from a folder, from
 * a URL and by hand. SetUp writes three wave files below the test root before it creates the
 * manager, so the loads have real files to find. PlaylistNames turns the playlist into names,
 * which lets a test compare content and order in one step. Path and folder loads finish inside the
 * call, while URL loads answer through a callback that needs Frames to run.
 */
#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

class ClipsTest : public test::AudioTest {
 protected:
  std::filesystem::path Sounds() const { return root / "assets" / "Resources" / "Sounds"; }
  std::vector<std::string> PlaylistNames() const {
    std::vector<std::string> names;
    for (const auto& clip : manager->Playlist()) names.push_back(clip->Name());
    return names;
  }

  void SetUp() override {
    // Each file has its own length, so the 0.2 s measured for Item_get cannot come from one of the
    // others.
    test::WriteWav(Sounds() / "button.wav", 0.1f);
    test::WriteWav(Sounds() / "Item_get.wav", 0.2f);
    test::WriteWav(Sounds() / "clearMission.wav", 0.3f);
    manager = CreateManager();
    Frames(1);
  }
  AudioManager* manager = nullptr;
};

TEST_F(ClipsTest, LoadsPackagedClipsByPath) {
  auto clip = manager->LoadClip("Sounds/Item_get", true);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Item_get");
  EXPECT_NEAR(clip->Length(), 0.2f, 1e-3);
  EXPECT_EQ(manager->GetClipFromPlaylist("Item_get"), clip);
  EXPECT_TRUE(manager->LoadClip("Sounds/button", false));
  // Two clips were loaded, but the second call passed false, so only Item_get was added.
  EXPECT_EQ(manager->Playlist().size(), 1u);
}

TEST_F(ClipsTest, MissingClipIsAnErrorWithItsLocation) {
  LogCapture log;
  EXPECT_FALSE(manager->LoadClip("Sounds/nope", true));
  const std::string where = (root / "assets").string() + "/Resources/Sounds/nope";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'Sounds/nope' not found at location " + where));
  EXPECT_TRUE(manager->Playlist().empty());
}

TEST_F(ClipsTest, MusicFromPath) {
  manager->PlayBGMFromPath("Sounds/clearMission");
  ASSERT_TRUE(manager->CurrentMusicClip());
  EXPECT_EQ(manager->CurrentMusicClip()->Name(), "clearMission");
  EXPECT_TRUE(manager->IsMusicPlaying());
  EXPECT_TRUE(manager->Playlist().empty()) << "music from a path is not added to the playlist";
}

TEST_F(ClipsTest, PlaylistFromAFolderAndRemoval) {
  manager->AddToPlaylist(test::ToneClip("zeta", 0.1f));
  manager->LoadPlaylist("Sounds", false);
  // Folder clips go in behind zeta, which keeps its place. Among themselves they follow
  // case-sensitive order, with the capital of Item_get before button.
  EXPECT_EQ(PlaylistNames(), (std::vector<std::string>{"zeta", "Item_get", "button", "clearMission"}));
  manager->LoadPlaylist("Empty", true);
  EXPECT_EQ(manager->Playlist().size(), 4u) << "nothing found: the playlist stays";
  manager->LoadPlaylist("Sounds", true);
  EXPECT_EQ(PlaylistNames(), (std::vector<std::string>{"Item_get", "button", "clearMission"}));

  manager->AddToPlaylist(test::ToneClip("alpha", 0.1f));
  manager->AddToPlaylist(nullptr);
  manager->RemoveFromPlaylist(manager->GetClipFromPlaylist("button"));
  // The null leaves no entry, and alpha stands before clearMission although it was added last.
  EXPECT_EQ(PlaylistNames(), (std::vector<std::string>{"Item_get", "alpha", "clearMission"})) << "sorted by name";
  // A new clip with the same name is another object, and removal compares objects.
  manager->RemoveFromPlaylist(test::ToneClip("Item_get", 0.1f));
  EXPECT_EQ(manager->Playlist().size(), 3u) << "only that very clip is removed";
  manager->EmptyPlaylist();
  EXPECT_TRUE(manager->Playlist().empty());
}

TEST_F(ClipsTest, ClipFromUrlArrivesOnALaterFrame) {
  std::vector<std::string> got;
  auto record = [&got](AudioManager::Clip clip) { got.push_back(clip ? clip->Name() : "none"); };
  manager->LoadClip("file://" + (Sounds() / "button.wav").string(), true, record);
  manager->LoadClip("Resources/Sounds/Item_get.wav", false, record);
  EXPECT_TRUE(got.empty());
  LogCapture log;
  manager->LoadClip("https://example.com/a.wav", true, record);
  Frames(2);
  // Answers come in the order of the requests; the failed download still calls back, with an empty
  // clip.
  EXPECT_EQ(got, (std::vector<std::string>{"button", "Item_get", "none"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error downloading audio clip at https://example.com/a.wav : "));
  EXPECT_EQ(PlaylistNames(), (std::vector<std::string>{"button"}));
}

}  // namespace
}  // namespace meow
