#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace meow {

// Raises `onClick` on a click while interactable.
class Button : public Selectable {
 public:
  Event<> onClick;

  // As if clicked (for drivers and tests); nothing when not interactable.
  void Press();
  void OnClick(PointerEvent& e) override;
};

}  // namespace meow
