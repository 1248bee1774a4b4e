#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Sprite.h"

namespace meow {

// A part image of a screen-space character thumbnail; sizes itself to its sprite.
class charPartUI : public Behaviour {
 public:
  std::shared_ptr<Sprite> overrideSprite;
  int charPartSibling = 0;  // sibling index kept for the caller

 protected:
  void Start() override;
};

}  // namespace meow
