/*
 * Turns per-frame pointer state into press, drag, release and click calls on widgets, or hands the
 * gesture to world_. Press() picks the side once by ray cast and records it in uiPress_; Held()
 * and Release() follow that choice until Reset() clears it. Captured objects live in Ref members
 * and are mostly fetched again before a call, since an earlier handler may have destroyed them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerPressHandler.h"

namespace meow {

namespace {

EventSystem* gCurrent = nullptr;

// The first component implementing H on `from` or above, with its object.
template <class H>
H* FindHandler(GameObject* from, GameObject** owner) {
  for (GameObject* o = from; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsDestroying()) continue;
      auto* h = dynamic_cast<H*>(c.get());
      if (!h) continue;
      // A handler that is not a Behaviour has no enabled state to check, so it is accepted as it
      // is.
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
      if (owner) *owner = o;
      return h;
    }
  }
  return nullptr;
}

// FindHandler() climbs, so a match on a parent is rejected here: an event captured for `object`
// must not fall through to an ancestor once its own handler is disabled or gone.
template <class H>
H* HandlerOn(GameObject* object) {
  if (!object || object->IsDestroying()) return nullptr;
  GameObject* owner = nullptr;
  H* h = FindHandler<H>(object, &owner);
  return owner == object ? h : nullptr;
}

template <class H, class Call>
void Send(GameObject* object, const char* what, Call call) {
  if (H* h = HandlerOn<H>(object)) Lifecycle::Guard(what, [&] { call(*h); });
}

}  // namespace

EventSystem::EventSystem() { gCurrent = this; }

EventSystem::~EventSystem() {
  // A system constructed later may have taken over gCurrent, and that registration must survive
  // this destructor.
  if (gCurrent == this) gCurrent = nullptr;
}

EventSystem* EventSystem::Current() { return gCurrent; }

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
  std::vector<RaycastResult> out;
  // `auto` takes a copy, so another AllCanvases() call can't change the list during the loop.
  // Canvases and graphics both come back to front, hence the reverse iteration.
  auto canvases = Canvas::AllCanvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    (*c)->Refresh();  // the screen may have changed since the last layout step
    std::vector<Graphic*> graphics;
    (*c)->Graphics(graphics);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if (!(*g)->raycastTarget || (*g)->IsDestroying()) continue;
      if ((*g)->Raycast(screenPoint)) out.push_back({(*g)->GetGameObject(), *g, *c});
    }
  }
  return out;
}

void EventSystem::Dispatch() {
  Vec2 position = Input::PointerPosition();
  if (Input::GetPointerDown()) {
    Press(position);
  } else if (Input::GetPointerUp()) {
    Release(position);
  } else if (Input::GetPointer()) {
    Held(position);
  }
  // Stored after routing, so Held() and Release() still see the previous frame's position when
  // they compute the delta.
  lastPosition_ = position;
}

void EventSystem::Reset() {
  pressRaycast_ = nullptr;
  pressHandler_ = nullptr;
  dragHandler_ = nullptr;
  uiPress_ = dragging_ = eligibleForClick_ = false;
}

void EventSystem::Press(Vec2 position) {
  Reset();
  pressPosition_ = lastPosition_ = position;
  auto hits = RaycastAll(position);
  if (hits.empty()) {
    world_.Press(position);
    return;
  }
  uiPress_ = true;
  eligibleForClick_ = true;
  GameObject* hit = hits.front().gameObject;
  pressRaycast_ = hit;
  GameObject* pressOwner = nullptr;
  GameObject* dragOwner = nullptr;
  // The two owners are looked up separately because they can differ: for a button inside a scroll
  // view, the button takes the press and the view takes the drag.
  FindHandler<PointerPressHandler>(hit, &pressOwner);
  FindHandler<DragHandler>(hit, &dragOwner);
  pressHandler_ = pressOwner;
  dragHandler_ = dragOwner;
  PointerEvent e{position, position, {}, hit};
  Send<PointerPressHandler>(pressOwner, "OnPress", [&](PointerPressHandler& h) { h.OnPress(e); });
}

void EventSystem::Held(Vec2 position) {
  if (!uiPress_) {
    world_.Held();
    return;
  }
  PointerEvent e{position, pressPosition_, position - lastPosition_, pressRaycast_.Get()};
  GameObject* drag = dragHandler_.Get();
  if (!dragging_ && drag && (position - pressPosition_).Length() >= dragThreshold) {
    dragging_ = true;
    // The first delta covers the whole way from the press, so motion below the threshold isn't
    // lost. With the default threshold of 10, a move of (6, 8) has length 10 and starts the drag;
    // OnDrag below gets the same delta in this frame.
    e.delta = position - pressPosition_;
    Send<DragHandler>(drag, "OnBeginDrag", [&](DragHandler& h) { h.OnBeginDrag(e); });
    if (pressHandler_.Get() != drag) {
      // The drag takes the gesture from the pressed widget.
      if (GameObject* pressed = pressHandler_.Get()) {
        Send<PointerPressHandler>(pressed, "OnRelease", [&](PointerPressHandler& h) { h.OnRelease(e); });
      }
      pressHandler_ = nullptr;
      eligibleForClick_ = false;
    }
  }
  if (dragging_ && (e.delta.x != 0 || e.delta.y != 0)) {
    Send<DragHandler>(dragHandler_.Get(), "OnDrag", [&](DragHandler& h) { h.OnDrag(e); });
  }
}

void EventSystem::Release(Vec2 position) {
  if (!uiPress_) {
    world_.Release();
    Reset();
    return;
  }
  PointerEvent e{position, pressPosition_, position - lastPosition_, pressRaycast_.Get()};
  GameObject* pressed = pressHandler_.Get();
  bool click = false;
  if (pressed && eligibleForClick_) {
    // A click needs the nearest press handler under the release point to be the pressed one, so
    // sliding between two children of one button still clicks. This is decided before OnRelease
    // runs, as that call may change what lies under the pointer.
    auto hits = RaycastAll(position);
    GameObject* under = nullptr;
    if (!hits.empty()) FindHandler<PointerPressHandler>(hits.front().gameObject, &under);
    click = under == pressed;
  }
  if (pressed) Send<PointerPressHandler>(pressed, "OnRelease", [&](PointerPressHandler& h) { h.OnRelease(e); });
  // Fetched again instead of reusing `pressed`, because OnRelease may have destroyed the widget;
  // HandlerOn() skips a null or destroying object.
  if (click) Send<PointerPressHandler>(pressHandler_.Get(), "OnClick", [&](PointerPressHandler& h) { h.OnClick(e); });
  if (dragging_) Send<DragHandler>(dragHandler_.Get(), "OnEndDrag", [&](DragHandler& h) { h.OnEndDrag(e); });
  Reset();
}

}  // namespace meow
