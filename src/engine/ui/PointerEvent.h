#pragma once

#include "engine/core/Math.h"

namespace meow {

class GameObject;

// One pointer gesture as the event system sees it (screen pixels).
struct PointerEvent {
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;                          // movement since the previous event
  GameObject* pressRaycast = nullptr;  // the graphic's object hit at press
};

}  // namespace meow
