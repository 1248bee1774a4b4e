#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace meow::test {

// An engine with pointer dispatch and the UI layout step, and helpers to
// build canvases and drive the pointer.
class UiTestWorld {
 public:
  UiTestWorld() {
    engine.AddHook(Engine::Hook::PointerDispatch, [this] { events.Dispatch(); });
    engine.AddHook(Engine::Hook::Layout, [] { CanvasUpdate::Run(); });
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0 / 60);
  }

  GameObject* MakeCanvas(int sortingOrder = 0, std::string name = "Canvas") {
    GameObject* go = GameObject::Create(std::move(name));
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
  }

  // A rect under `parent` anchored at `anchor` (pivot too) at `position`, of `size`.
  static GameObject* MakeRect(GameObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(std::move(name), parent->GetTransform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor);
    rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return go;
  }

  static GameObject* MakeImage(GameObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* go = MakeRect(parent, std::move(name), anchor, position, size);
    go->AddComponent<Image>();
    return go;
  }

  // Pointer gestures, one frame per queued action.
  void Press(Vec2 p) {
    Input::QueuePointer(Input::PointerAction::Down, p);
    Step();
  }
  void MoveTo(Vec2 p) {
    Input::QueuePointer(Input::PointerAction::Move, p);
    Step();
  }
  void Release(Vec2 p) {
    Input::QueuePointer(Input::PointerAction::Up, p);
    Step();
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }

  Engine engine;
  EventSystem events;
};

}  // namespace meow::test
