#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/world/WorldPointer.h"

namespace meow {

class Canvas;
class DragHandler;
class Graphic;
class PointerPressHandler;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

// Routes the pointer each frame (the PointerDispatch hook). A press goes to
// the UI when any ray-cast graphic is under it (front to back: canvas
// sorting order, then draw order), and then never reaches the world;
// otherwise to the front-most collider (WorldPointer). The pressed target
// keeps the pointer until release. See PointerPressHandler and DragHandler
// for the widget side.
class EventSystem {
 public:
  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The installed event system, or null.
  static EventSystem* Current();

  float dragThreshold = 10;  // pixels before a press becomes a drag

  // Graphics with raycastTarget under a screen point, front-most first.
  static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
  static bool IsPointerOverUI(Vec2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

  // What the current press captured (a widget handler, or a collider's object).
  GameObject* PressedWidget() const { return pressHandler_.Get(); }
  GameObject* PressedWorldObject() const { return world_.Captured(); }
  bool IsDragging() const { return dragging_; }

  // One frame of pointer routing from the Input state.
  void Dispatch();

 private:
  void Press(Vec2 position);
  void Held(Vec2 position);
  void Release(Vec2 position);
  void Reset();

  Ref<GameObject> pressRaycast_;
  Ref<GameObject> pressHandler_;
  Ref<GameObject> dragHandler_;
  bool uiPress_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  WorldPointer world_;
};

}  // namespace meow
