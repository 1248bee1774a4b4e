/*
 * Runs the frame and owns the engine's state for as long as the engine lives. Step advances the
 * clocks, applies queued input, then calls hooks, lifecycle passes and routines in a fixed order.
 * Destroyed objects wait in a list until FlushDestroys runs, so pointers used earlier in the frame
 * are not freed under their users. A requested scene load also waits, until the first flush of the
 * frame is done.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace meow {

namespace {

Engine* gCurrent = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;

// Turns queued input into the state of one frame. At most one back press, one shortcut and one
// pointer press or release are applied, and the rest wait. A quick tap queued as Down and Up
// therefore shows down in this frame and up in the next.
void ApplyInput(InputState& in) {
  in.down = in.up = false;
  in.back = in.backQueued > 0;
  if (in.back) --in.backQueued;
  in.shortcut = Input::Shortcut::None;
  if (!in.shortcutQueue.empty()) {
    in.shortcut = in.shortcutQueue.front();
    in.shortcutQueue.erase(in.shortcutQueue.begin());
  }
  if (in.back && !in.backHandlers.empty()) {
    // A handler consumes the press, so code polling the back state does not see it too. The newest
    // handler is the one called.
    in.back = false;
    const std::function<void()> handler = in.backHandlers.back().second;  // may remove itself
    Lifecycle::Guard("Back key handler", handler);
  }
  size_t used = 0;
  for (; used < in.queue.size(); ++used) {
    const auto& ev = in.queue[used];
    // Events that change no button state still move the pointer, and the loop runs on past them.
    in.position = ev.position;
    if (ev.action == Input::PointerAction::Down && !in.held) {
      in.held = in.down = true;
      ++used;
      break;
    }
    if (ev.action == Input::PointerAction::Up && in.held) {
      in.held = false;
      in.up = true;
      ++used;
      break;
    }
  }
  in.queue.erase(in.queue.begin(), in.queue.begin() + static_cast<std::ptrdiff_t>(used));
}

void DestroyObjectNow(GameObject& go) {
  bool wasActive = go.ActiveInHierarchy();
  const std::vector<Behaviour*> behaviours = go.GetComponentsInChildren<Behaviour>(true);
  // Weak references, because a callback may free behaviours later in the list.
  std::vector<Ref<Behaviour>> refs(behaviours.begin(), behaviours.end());
  for (const Ref<Behaviour>& b : refs) {
    if (b) Lifecycle::Destroyed(*b, wasActive && b->GetGameObject()->ActiveInHierarchy());
  }
}

// Works on a snapshot: a hook added during the pass waits for the next one, and a hook removed
// during it still runs this time.
void RunHooks(EngineState& s, Engine::Hook hook) {
  s.runningHooks.clear();
  for (const auto& h : s.hooks) {
    if (h.hook == hook) s.runningHooks.push_back(h.action);
  }
  for (size_t i = 0; i < s.runningHooks.size(); ++i) {
    const auto action = s.runningHooks[i];  // kept alive even if the hook removes itself
    Lifecycle::Guard("Engine hook", *action);
  }
}

}  // namespace

void FlushDestroys(EngineState& state) {
  // Callbacks may destroy more objects, which land in the emptied list and are handled by another
  // round.
  while (!state.pendingDestroy.empty()) {
    auto batch = std::move(state.pendingDestroy);
    state.pendingDestroy.clear();
    for (ObjectId id : batch) {
      Object* object = Object::Resolve(id);
      // The object may already have gone with its parent earlier in the batch.
      if (!object) continue;
      if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(*go);
        if (Object::Resolve(id) == go) go->Detach();  // frees the tree
        continue;
      }
      auto* component = static_cast<Component*>(object);
      GameObject* owner = component->GetGameObject();
      if (auto* b = dynamic_cast<Behaviour*>(component)) {
        Lifecycle::Destroyed(*b, b->IsActiveAndEnabled());
      }
      if (Object::Resolve(id) == object) owner->RemoveDestroyedComponents();
    }
  }
  std::erase_if(state.behaviours, [](const Ref<Behaviour>& b) { return !b; });
}

Engine::Engine() : state_(std::make_unique<EngineState>()) {
  assert(!gCurrent && "one engine at a time");
  gCurrent = this;
}

Engine::~Engine() {
  EngineState& s = *state_;
  // Teardown callbacks may create new root objects, so the sweep is repeated, but a bounded number
  // of times so that it ends.
  for (int pass = 0; pass < 4; ++pass) {
    for (Scene* scene : {s.activeScene.get(), s.persistentScene.get()}) {
      for (GameObject* root : scene->RootObjects()) GameObject::Destroy(root);
    }
    FlushDestroys(s);
  }
  s.hooks.clear();
  s.activeScene.reset();
  s.persistentScene.reset();
  // Cleared last, since GameObject::Destroy and other code run during teardown reach the state
  // through Current().
  gCurrent = nullptr;
}

Engine& Engine::Current() {
  assert(gCurrent && "no engine");
  return *gCurrent;
}

bool Engine::Exists() { return gCurrent != nullptr; }

int Engine::AddHook(Hook hook, std::function<void()> action) {
  int id = state_->nextHookId++;
  state_->hooks.push_back({id, hook, std::make_shared<const std::function<void()>>(std::move(action))});
  return id;
}

void Engine::RemoveHook(int id) {
  std::erase_if(state_->hooks, [id](const EngineState::HookEntry& h) { return h.id == id; });
}

void Engine::Step(double realDeltaSeconds) {
  EngineState& s = *state_;
  TimeState& t = s.time;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
  // A time scale of 0 stops scaled time, while realtime and the unscaled delta go on.
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.time += t.deltaTime;
  t.realtime += realDeltaSeconds;

  ApplyInput(s.input);
  RunHooks(s, Hook::PointerDispatch);
  Lifecycle::RunStarts(s);

  t.fixedAccumulator += t.deltaTime;
  // With steps of 0.02 s, a frame of 0.05 s runs two and carries about 0.01 s over. The cap keeps
  // one slow frame from causing ever longer ones.
  for (int steps = 0; t.fixedAccumulator >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame; ++steps) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    Lifecycle::RunUpdates(s, &Lifecycle::CallFixedUpdate);
    s.routines.Step(RoutineScheduler::Phase::FixedStep);
  }
  // After a frame of 0.3 s, eight steps use 0.16 s and the remaining 0.14 s is dropped.
  if (t.fixedAccumulator > t.fixedDeltaTime) t.fixedAccumulator = 0;  // fell behind: drop the backlog

  Lifecycle::RunUpdates(s, &Lifecycle::CallUpdate);
  s.routines.Step(RoutineScheduler::Phase::Update);
  RunHooks(s, Hook::Animate);
  Lifecycle::RunUpdates(s, &Lifecycle::CallLateUpdate);
  RunHooks(s, Hook::Layout);
  FlushDestroys(s);

  if (s.pendingScene) {
    const std::string name = std::move(*s.pendingScene);
    // Cleared before loading, so that a load requested by the new scene stays pending for the next
    // frame.
    s.pendingScene.reset();
    SceneManager::LoadSceneImmediate(name);
  }

  RunHooks(s, Hook::Render);
  s.routines.Step(RoutineScheduler::Phase::EndOfFrame);
  // Catches what the scene load, the render hooks and the end-of-frame routines destroyed.
  FlushDestroys(s);
}

}  // namespace meow
