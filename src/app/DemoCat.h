#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace meow {

// Demo scene logic: a world sprite that answers a touch on its collider.
class DemoCat : public Behaviour {
 public:
  Ref<Text> status;

  void OnPointerUp() override;
};

}  // namespace meow
