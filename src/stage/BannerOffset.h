#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace meow {

// Keeps screen parts clear of the banner advert at the top of the screen.
class BannerOffset {
 public:
  BannerOffset() = delete;

  // Moves each rectangle's top edge below a banner `bannerHeight` high (back
  // to the top for 0); the bottom edge and the horizontal offsets stay.
  static void MoveTopEdges(const std::vector<Ref<RectTransform>>& rects, float bannerHeight);
};

}  // namespace meow
