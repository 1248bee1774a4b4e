#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace meow {

// Pointer delivery to colliders: a press on the front-most collider under the
// pointer (seen through the main camera, on its culling layers) calls
// `OnPointerDown` on the enabled behaviours of the collider's object; that
// object keeps the pointer until release: `OnPointerHeld` each later frame
// while down, `OnPointerUp` on release, wherever the pointer is by then.
class WorldPointer {
 public:
  // Returns the pressed object, or null when no collider is under the point.
  GameObject* Press(Vec2 screenPoint);
  void Held();
  void Release();
  GameObject* Captured() const { return captured_.Get(); }

  // The object of the front-most collider at a screen point, or null.
  static GameObject* HitAt(Vec2 screenPoint);

 private:
  Ref<GameObject> captured_;
};

}  // namespace meow
