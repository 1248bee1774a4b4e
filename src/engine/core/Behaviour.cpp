/*
 * Passes a behaviour's enabling on to Lifecycle and its routines on to the engine's shared
 * scheduler, where they are filed under the behaviour's object id.
 */
#include "engine/core/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace meow {

void Behaviour::SetEnabled(bool enabled) { Lifecycle::SetEnabled(*this, enabled); }

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // The behaviour's own enabled flag is not tested, so a disabled one on an active object can
  // still start routines. On refusal the caller gets a default handle.
  if (IsDestroying() || !GetGameObject()->ActiveInHierarchy()) {
    Log::Warning("Routine not started: object " + GetGameObject()->Name() + " is inactive");
    return {};
  }
  return Engine::Current().State().routines.Start(Id(), std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Current().State().routines.Stop(handle); }

void Behaviour::StopAllRoutines() { Engine::Current().State().routines.StopOwnedBy(Id()); }

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
  return Engine::Current().State().routines.IsRunning(handle.id);
}

}  // namespace meow
