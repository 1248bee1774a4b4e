/*
 * Decides which lifecycle messages a behaviour gets, and when. Attached lists each behaviour in
 * the engine state, then wakes and enables it at once or, while a batch is open, leaves it for
 * FlushPending; RunStarts and RunUpdates later walk that same list. The flags awoken_,
 * enabledCalled_ and started_ record what was already delivered, so repeated activations do not
 * repeat Awake or Start. User code runs inside Guard and may destroy or deactivate objects, which
 * is why state is checked again after callbacks.
 */
#include "engine/core/Lifecycle.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"

namespace meow {

void Lifecycle::Guard(const char* what, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " failed");
  }
}

void Lifecycle::Wake(Behaviour& b) {
  if (b.awoken_) return;
  // Set before the call, so activation from inside Awake cannot run it twice and an Awake that
  // throws is not retried.
  b.awoken_ = true;
  Guard("Awake", [&] { b.Awake(); });
}

void Lifecycle::Enable(Behaviour& b) {
  // enabledCalled_ keeps OnEnable and OnDisable alternating: neither is sent twice without the
  // other in between.
  if (b.enabledCalled_ || !b.enabled_ || b.IsDestroying()) return;
  b.enabledCalled_ = true;
  Guard("OnEnable", [&] { b.OnEnable(); });
}

void Lifecycle::Disable(Behaviour& b) {
  if (!b.enabledCalled_) return;
  b.enabledCalled_ = false;
  Guard("OnDisable", [&] { b.OnDisable(); });
}

void Lifecycle::Attached(Behaviour& b) {
  EngineState& state = Engine::Current().State();
  state.behaviours.push_back(&b);
  if (!b.GetGameObject()->ActiveInHierarchy()) return;
  if (state.batchDepth > 0) {
    state.lifecyclePending.push_back(&b);
    return;
  }
  // Awake may destroy the behaviour or deactivate its object; the handle then reads null, and is
  // tested before `b` is touched again.
  Ref<Behaviour> ref(&b);
  Wake(b);
  if (ref && b.GetGameObject()->ActiveInHierarchy()) Enable(b);
}

void Lifecycle::SetEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  // Before Awake, or on an inactive object, only the flag is stored; Enable reads it when the
  // object becomes active.
  if (!b.awoken_ || !b.GetGameObject()->ActiveInHierarchy()) return;
  if (enabled) {
    Enable(b);
  } else {
    Disable(b);
  }
}

namespace {

// Behaviours of `root` and its active descendants, in pre-order.
void CollectActive(GameObject& root, std::vector<Ref<Behaviour>>& out) {
  for (Behaviour* b : root.GetComponents<Behaviour>()) out.emplace_back(b);
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    GameObject* child = root.Child(i);
    if (child->ActiveSelf()) CollectActive(*child, out);
  }
}

}  // namespace

void Lifecycle::Activated(GameObject& root) {
  EngineState& state = Engine::Current().State();
  std::vector<Ref<Behaviour>> list;
  // The list is taken before any callback runs, because callbacks may change the hierarchy being
  // walked.
  CollectActive(root, list);
  for (const Ref<Behaviour>& ref : list) {
    if (!ref || !ref->GetGameObject()->ActiveInHierarchy()) continue;
    // Only behaviours still without Awake wait for the batch; the others get OnEnable immediately.
    if (state.batchDepth > 0 && !ref->awoken_) {
      state.lifecyclePending.push_back(ref);
      continue;
    }
    Wake(*ref);
    if (ref && ref->GetGameObject()->ActiveInHierarchy()) Enable(*ref);
  }
}

void Lifecycle::Deactivated(GameObject& root) {
  EngineState& state = Engine::Current().State();
  std::vector<Ref<Behaviour>> list;
  CollectActive(root, list);
  for (const Ref<Behaviour>& ref : list) {
    if (!ref) continue;
    // Routines stop even when the behaviour is disabled and so gets no OnDisable.
    state.routines.StopOwnedBy(ref.Id());
    Disable(*ref);
  }
}

void Lifecycle::FlushPending(EngineState& state) {
  while (!state.lifecyclePending.empty()) {
    // Moved out first, so callbacks that queue more or flush again do not disturb the lists being
    // walked.
    auto pending = std::move(state.lifecyclePending);
    state.lifecyclePending.clear();
    for (const Ref<Behaviour>& ref : pending) {
      if (!ref || ref->IsDestroying() || !ref->GetGameObject()->ActiveInHierarchy()) continue;
      Wake(*ref);
    }
    // A second pass, so that with A and B pending the order is Awake A, Awake B, OnEnable A,
    // OnEnable B.
    for (const Ref<Behaviour>& ref : pending) {
      if (!ref || !ref->GetGameObject()->ActiveInHierarchy()) continue;
      Enable(*ref);
    }
  }
}

void Lifecycle::RunStarts(EngineState& state) {
  // Starts may create behaviours; those start in the same pass.
  for (size_t i = 0; i < state.behaviours.size(); ++i) {
    // Fetched by index on each turn, since a Start that adds behaviours may reallocate the list.
    Behaviour* b = state.behaviours[i].Get();
    if (!b || b->started_ || !b->awoken_ || b->IsDestroying() || !b->IsActiveAndEnabled()) continue;
    b->started_ = true;
    Guard("Start", [&] { b->Start(); });
  }
}

void Lifecycle::RunUpdates(EngineState& state, void (*call)(Behaviour&)) {
  size_t count = state.behaviours.size();  // behaviours created now wait for their Start
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = state.behaviours[i].Get();
    if (!b || !b->started_ || b->IsDestroying() || !b->IsActiveAndEnabled()) continue;
    call(*b);
  }
}

void Lifecycle::CallUpdate(Behaviour& b) { Guard("Update", [&] { b.Update(); }); }
void Lifecycle::CallFixedUpdate(Behaviour& b) { Guard("FixedUpdate", [&] { b.FixedUpdate(); }); }
void Lifecycle::CallLateUpdate(Behaviour& b) { Guard("LateUpdate", [&] { b.LateUpdate(); }); }

void Lifecycle::Destroyed(Behaviour& b, bool wasActive) {
  Engine::Current().State().routines.StopOwnedBy(b.Id());
  if (wasActive) Disable(b);
  // A behaviour that never had Awake gets no OnDestroy either.
  if (b.awoken_) Guard("OnDestroy", [&] { b.OnDestroy(); });
}

}  // namespace meow
