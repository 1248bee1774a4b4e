/*
 * Shared support for tests that start the game the way a player does. GameRun holds the engine of
 * one process run and registers the providers, components and making scene it needs; StartupTest
 * prepares paths, preferences, clock and language before a run is built. A test then opens the
 * intro, steps frames and answers for the advert SDK, or leaves these steps to StartToMaking.
 * Providers, preferences and paths are static state, so only one GameRun should be alive at a
 * time.
 */
#pragma once

#include "support/TempDir.h"
#include "support/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "ads/AdsManager.h"
#include "audio/AudioComponents.h"
#include "cloud/CloudManager.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineSystems.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/IntroCanvas.h"
#include "services/Clock.h"
#include "services/ScriptedAdProvider.h"
#include "services/SignInProvider.h"
#include "services/UnavailableSignInProvider.h"
#include "ui/UiKitComponents.h"

namespace meow::test {

namespace fs = std::filesystem;

// One process run of the game from the intro screen, on the packaged data
// of the build and a private data folder.
class GameRun {
 public:
  static constexpr const char* kMakingMarker = "MakingSceneStandIn";

  explicit GameRun(std::shared_ptr<ScriptedAdProvider> ads,
                   std::shared_ptr<SignInProvider> signIn = std::make_shared<UnavailableSignInProvider>()) {
    // The providers are set before any scene exists, so they are in place when the intro starts.
    // The constructor only loads preferences and registers things; the intro is not loaded until
    // Open().
    AdsManager::SetProvider(std::move(ads));
    CloudManager::SetSignInProvider(std::move(signIn));
    Preferences::Load();
    EngineSystems::Install(engine);
    // The making screen belongs to the maker; a marker stands in for it here.
    SceneManager::RegisterScene("MakingScene", [](Scene&) {
      GameObject::Create(kMakingMarker);
      return true;
    });
    RegisterUiKitComponents();
    RegisterAudioComponents();
    RegisterGameComponents();
  }
  ~GameRun() {
    // Keeps this run's providers from reaching the next one. The engine member is destroyed after
    // this body, so by then no provider is set.
    AdsManager::SetProvider(nullptr);
    CloudManager::SetSignInProvider(nullptr);
  }
  bool Open() { return SceneManager::LoadSceneImmediate("IntroScene"); }
  void Frames(int n) {
    // Fixed steps make game time independent of the machine: 60 frames are one second.
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  IntroCanvas* Intro() { return GameObject::FindObjectOfType<IntroCanvas>(); }
  void PressStart() { GameObject::Find("Canvas/StartButton")->GetComponent<Button>()->Press(); }
  static bool MakingShown() {
    // The marker is created by the scene's builder, so it proves that the builder has run and not
    // just that the name has changed.
    return SceneManager::ActiveSceneName() == "MakingScene" && GameObject::Find(kMakingMarker);
  }
  bool LoadingShown() {
    GameObject* panel = SceneManager::FindByPath("Canvas/LoadingPanel");
    return panel && panel->ActiveSelf();
  }

  Engine engine;
};

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    data = tempDir.Path();
    Paths::SetAssetsPath(fs::path(MEOW_BINARY_DIR) / "assets");
    Paths::SetPersistentDataPath(data);
    // Emptied and saved after the data path is set, so the write goes to the private folder.
    Preferences::DeleteAll();
    Preferences::Save();
    Clock::SetNow({2026, 12, 23, 16, 6, 43});
    // Both variables take precedence over LANG, so the language would otherwise depend on the
    // machine that runs the tests.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "en_US.UTF-8", 1);
  }
  ~StartupTest() override { Clock::UseSystemClock(); }
  fs::path Working(const std::string& name) const { return data / "XML" / (name + ".xml"); }

  // Runs one start up to the making screen; false if it did not get there.
  bool StartToMaking(GameRun& run, ScriptedAdProvider& ads) {
    if (!run.Open()) return false;
    // Running out of frames in either loop is no failure by itself; the caller learns of it
    // through the false result, as it does when a notice holds the start back.
    for (int i = 0; i < 120 && !run.Intro()->canStart; ++i) run.Frames(1);
    run.PressStart();
    for (int i = 0; i < 30 && !ads.InitializeRequested(); ++i) run.Frames(1);
    ads.CompleteInitialize();
    run.Frames(3);
    return GameRun::MakingShown();
  }

  // Outlives the GameRun objects, which are locals of the test body.
  TempDir tempDir{"meow-startup"};
  fs::path data;
};

}  // namespace meow::test
