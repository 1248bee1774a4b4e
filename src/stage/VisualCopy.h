#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace meow {

// A look-alike of a widget for the guided tutorial: its rectangle's size,
// picture, label and switch (off), with or without its children; nothing
// of its behaviour is copied.
class VisualCopy {
 public:
  VisualCopy() = delete;

  static GameObject* Make(const GameObject& source, Transform* parent, bool withChildren);
};

}  // namespace meow
