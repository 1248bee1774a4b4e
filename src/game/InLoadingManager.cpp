/*
 * Runs a timed reload on opening: the XML documents first, then the settings read from them, then
 * preferences and push subscription, and last the recorded scene, with MakingScene as the fallback
 * when none is recorded.
 */
#include "game/InLoadingManager.h"

#include "data/XMLManager.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "game/InGameManager.h"

namespace meow {

void InLoadingManager::SetStart() {
  // A repeated call drops the reload in progress, so that two sequences do not both change the
  // scene.
  if (reload_ && IsRoutineRunning(reload_)) StopRoutine(reload_);
  reload_ = StartRoutine(CoReload());
}

Routine InLoadingManager::CoReload() {
  Log::Info("InLoadingManager Start log");
  if (XMLManager* xml = XMLManager::Instance()) xml->LoadXml();
  co_await WaitSeconds{1};
  InGameManager* game = InGameManager::Instance;
  if (game) game->LoadAllSetting();
  co_await WaitSeconds{1};
  game = InGameManager::Instance;
  if (game) {
    game->SetAllPreferences();
    game->SetPushMsg();
    game->wheelStartTime = -5;
  }
  co_await WaitSeconds{2};
  std::string next = game ? game->loadingPrevScene : std::string();
  if (next.empty()) {
    Log::Warning("The loading screen has no screen to return to; opening MakingScene");
    next = "MakingScene";
  }
  SceneManager::LoadScene(next);
}

}  // namespace meow
