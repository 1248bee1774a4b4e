#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace meow {

// A row of images whose colours are set one by one.
class ArrowImageUI : public Behaviour {
 public:
  std::vector<Ref<Image>> images;

  void SetImageColor(int i, Color color);
};

}  // namespace meow
