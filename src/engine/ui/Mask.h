#pragma once

#include "engine/core/Behaviour.h"

namespace meow {

// Clips the graphics below its object to its rectangle (drawing and pointer
// ray casts). With `showMaskGraphic` false the renderer skips the graphic on
// the mask's own object.
class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;
};

}  // namespace meow
