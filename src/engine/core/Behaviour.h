#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace meow {

// A component with the engine's lifecycle: Awake, OnEnable, Start (before the
// first Update after creation), Update, FixedUpdate, LateUpdate, OnDisable,
// OnDestroy; plus pointer notifications for the object's own 2D collider.
class Behaviour : public Component {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs the routine at once up to its first wait; it is owned by this
  // behaviour and stopped when its object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Pointer on this object's collider: went down, each frame while held, went up.
  virtual void OnPointerDown() {}
  virtual void OnPointerHeld() {}
  virtual void OnPointerUp() {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Lifecycle;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
};

}  // namespace meow
