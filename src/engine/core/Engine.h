#pragma once

#include <functional>
#include <memory>

namespace meow {

struct EngineState;

// The frame loop and the home of all engine state. One engine exists at a
// time; tests create their own. A frame runs: time, input, pointer dispatch
// (hook), Starts, fixed steps, Updates, routines, animation (hook),
// LateUpdates, layout (hook), deferred destroys, a pending scene load,
// drawing (hook), end-of-frame routines.
class Engine {
 public:
  enum class Hook { PointerDispatch, Animate, Layout, Render };

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  void Step(double realDeltaSeconds);
  int AddHook(Hook hook, std::function<void()> action);
  void RemoveHook(int id);

  EngineState& State() { return *state_; }

 private:
  std::unique_ptr<EngineState> state_;
};

}  // namespace meow
