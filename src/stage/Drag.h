#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace meow {

class Friend;
class TMPObject;

// The drag handler of a placed object: a press selects it and shows its tool
// frame, a move past the threshold drags it, and the release stores the
// position. Holding a bubble still opens its keyboard.
class Drag : public Behaviour {
 public:
  static constexpr float Threshold = 0.1f;
  static constexpr float kHoldSeconds = 0.3f;

  Ref<Friend> friend_;
  Vec3 startPosition;
  float x = 0;
  float y = 0;
  bool isDontMove = false;
  bool isMoving = false;
  bool isHolding = false;
  Ref<TMPObject> tmpObj;
  // Layout flag: a press also starts the hold routine.
  bool holdToEdit = false;

  Event<Friend*, float, float> onStartMove;
  Event<Friend*, float, float, float, float> onMove;
  Event<Friend*, float, float> onEndMove;
  Event<> onEventStartMove;
  Event<> onEventMove;
  Event<> onEventEndMove;

  void OnPointerDown() override;
  void OnPointerHeld() override;
  void OnPointerUp() override;
  void OnMouseHoldStart();
  void SetMove(float moveX, float moveY);
  void EndMove();

 private:
  Vec3 PointerWorld() const;
  Routine HoldToEdit();
};

}  // namespace meow
