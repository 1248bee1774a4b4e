#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace meow {

// A small animation controller for widgets: named triggers, each playing a
// short attention motion on the object's own transform.
class UIAnimator : public Behaviour {
 public:
  enum class Motion { Pulse, Wiggle };
  struct State {
    std::string trigger;
    Motion motion = Motion::Pulse;
    float duration = 0.4f;
    float amount = 0.12f;  // Pulse: extra scale at the peak; Wiggle: degrees
  };

  // Starts the state bound to `name`; unknown names do nothing.
  void SetTrigger(const std::string& name);
  bool IsPlaying() const { return playing_.has_value(); }

  std::vector<State> states;
  Event<const std::string&> triggered;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Restore();

  std::optional<State> playing_;
  float elapsed_ = 0;
  Vec3 restScale_;
  Vec3 restAngles_;
};

}  // namespace meow
