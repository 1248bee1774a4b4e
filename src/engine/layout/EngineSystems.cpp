/*
 * Connects scene loading, input, tweens and UI layout to an engine, registering the component
 * types before scenes get a source.
 */
#include "engine/layout/EngineSystems.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventSystem.h"

namespace meow {

namespace {

// Ends the tweens of an engine together with its hooks.
struct TweenLifetime {
  // Drops tweens left over from before, so the new engine starts with none.
  TweenLifetime() { Tween::KillAll(); }
  ~TweenLifetime() { Tween::KillAll(); }
  TweenLifetime(const TweenLifetime&) = delete;
  TweenLifetime& operator=(const TweenLifetime&) = delete;
};

}  // namespace

void EngineSystems::Install(Engine& engine) {
  RegisterEngineComponents();
  SceneManager::SetSceneSource(&LayoutLoader::LoadScene);
  auto events = std::make_shared<EventSystem>();
  engine.AddHook(Engine::Hook::PointerDispatch, [events] { events->Dispatch(); });
  auto tweens = std::make_shared<TweenLifetime>();
  // The body does not use `tweens`; capturing it keeps the object alive until the hook is
  // released, when its destructor ends the remaining tweens.
  engine.AddHook(Engine::Hook::Animate, [tweens] { Tween::Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
  engine.AddHook(Engine::Hook::Layout, [] { CanvasUpdate::Run(); });
}

}  // namespace meow
