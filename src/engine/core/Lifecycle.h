#pragma once

#include <functional>

namespace meow {

class Behaviour;
class GameObject;
struct EngineState;

// Delivers lifecycle messages with the active-in-hierarchy rules. A message
// that throws is logged and does not stop the frame.
class Lifecycle {
 public:
  static void Attached(Behaviour& b);
  static void SetEnabled(Behaviour& b, bool enabled);
  static void Activated(GameObject& root);    // root became active in hierarchy
  static void Deactivated(GameObject& root);  // root stopped being active in hierarchy
  static void FlushPending(EngineState& state);
  static void RunStarts(EngineState& state);
  static void RunUpdates(EngineState& state, void (*call)(Behaviour&));
  static void Destroyed(Behaviour& b, bool wasActive);

  static void CallUpdate(Behaviour& b);
  static void CallFixedUpdate(Behaviour& b);
  static void CallLateUpdate(Behaviour& b);
  static void Guard(const char* what, const std::function<void()>& call);

 private:
  static void Wake(Behaviour& b);
  static void Enable(Behaviour& b);
  static void Disable(Behaviour& b);
};

}  // namespace meow
