#pragma once

#include "engine/core/Behaviour.h"

namespace meow {

// Sizes its rect transform to the preferred size of the layout group on the
// same object, per axis, at each layout step (before the group arranges).
class ContentSizeFitter : public Behaviour {
 public:
  enum class Fit { Unconstrained, PreferredSize };
  Fit horizontalFit = Fit::Unconstrained;
  Fit verticalFit = Fit::Unconstrained;

  void Apply();
};

}  // namespace meow
