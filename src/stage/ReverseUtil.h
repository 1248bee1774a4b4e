#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "stage/ToolHandle.h"

namespace meow {

// The flip handle: turns the picture on press and stores the flag on release.
class ReverseUtil : public ToolHandle {
 public:
  Ref<GameObject> friendRenderer;

  void OnPointerDown() override;
  void OnPointerUp() override;

 private:
  bool pressActed_ = false;
};

}  // namespace meow
