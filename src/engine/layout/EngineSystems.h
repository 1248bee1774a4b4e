#pragma once

namespace meow {

class Engine;

// Plugs the engine's systems into a new engine: registers the engine
// components, makes layout files the scene source, and adds the hooks for
// pointer dispatch (EventSystem), tweens (Animate) and the UI layout step.
// The event system and the tween list live as long as the engine's hooks.
class EngineSystems {
 public:
  static void Install(Engine& engine);
};

}  // namespace meow
