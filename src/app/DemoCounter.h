#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace meow {

// Demo scene logic: counts button taps into a label.
class DemoCounter : public Behaviour {
 public:
  Ref<Text> label;
  int count = 0;

  void Increment();
};

}  // namespace meow
