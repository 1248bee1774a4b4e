#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace meow {

// The desktop advert "SDK" thread: runs scheduled advert events from the
// frame loop, always on a later frame than the one that scheduled them.
class DesktopAdDriver : public Behaviour {
 public:
  // Runs `action` once `seconds` of real time have passed; the driver object
  // is created in the persistent scene on first use.
  static void Schedule(double seconds, std::function<void()> action);

 protected:
  void Update() override;

 private:
  struct Timer {
    double due;
    uint64_t frame;
    std::function<void()> action;
  };
  std::vector<Timer> timers_;
};

}  // namespace meow
