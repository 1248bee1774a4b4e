#pragma once

#include "stage/ToolHandle.h"

namespace meow {

// The delete handle: removes the object and its record on press, without
// confirmation.
class ClearUtil : public ToolHandle {
 public:
  void OnPointerDown() override;
};

}  // namespace meow
