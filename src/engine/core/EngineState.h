/*
 * Gathers the mutable state of one engine, so that a new engine starts fresh and the core classes
 * share it through Engine::Current().State(). Input and destroy requests are queued here and
 * consumed by Engine::Step at set points of the frame. Objects are referred to by id or weak
 * reference, since they may be freed while still listed.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace meow {

class Behaviour;
class ScreenKeyboard;

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  // Sum of the scaled deltas; realtime sums the unscaled ones.
  double time = 0;
  double realtime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  // Scaled time not yet used up by fixed steps.
  double fixedAccumulator = 0;
  uint64_t frameCount = 0;
};

struct InputState {
  struct Queued {
    Input::PointerAction action;
    Vec2 position;
  };
  // Pointer events in order of arrival; those left over by one frame stay for the next.
  std::vector<Queued> queue;
  int backQueued = 0;
  std::vector<Input::Shortcut> shortcutQueue;  // one applied per frame
  std::vector<std::string> openedFiles;
  Input::Shortcut shortcut = Input::Shortcut::None;
  std::vector<std::pair<int, std::function<void()>>> backHandlers;  // newest last
  int nextBackHandler = 1;
  // The flags down and up last one frame, while held stays set from press to release.
  bool down = false, held = false, up = false, back = false;
  Vec2 position;
  Vec2 screenSize{1080, 1920};
};

struct EngineState {
  TimeState time;
  InputState input;
  std::shared_ptr<ScreenKeyboard> keyboard;
  bool keyboardSupported = true;

  std::unique_ptr<Scene> activeScene = std::make_unique<Scene>("Untitled");
  // Holds the roots moved out of the active scene by GameObject::DontDestroyOnLoad.
  std::unique_ptr<Scene> persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
  std::map<std::string, SceneManager::Builder, std::less<>> sceneBuilders;
  std::function<bool(std::string_view, Scene&)> sceneSource;
  std::optional<std::string> pendingScene;  // loaded at the end of the frame
  Event<const std::string&> sceneLoaded;

  std::vector<Ref<Behaviour>> behaviours;  // creation order
  std::vector<Ref<Behaviour>> lifecyclePending;
  int batchDepth = 0;
  RoutineScheduler routines;
  // Ids rather than pointers, so that an entry whose object is already freed resolves to null.
  std::vector<ObjectId> pendingDestroy;

  struct HookEntry {
    int id;
    Engine::Hook hook;
    // Shared, so a running action outlives the removal of its entry.
    std::shared_ptr<const std::function<void()>> action;
  };
  std::vector<HookEntry> hooks;
  // The actions of the hook running now: hooks may add or remove hooks.
  std::vector<std::shared_ptr<const std::function<void()>>> runningHooks;
  int nextHookId = 1;
};

// Runs the deferred destroys (and those they cause) now.
void FlushDestroys(EngineState& state);

}  // namespace meow
