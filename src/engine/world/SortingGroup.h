#pragma once

#include "engine/core/Behaviour.h"

namespace meow {

// Draws every renderer under its object (its own included) together, at
// `sortingLayer` and `sortingOrder` among its siblings in the sorting,
// instead of interleaving them with renderers outside the group.
class SortingGroup : public Behaviour {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;
};

}  // namespace meow
