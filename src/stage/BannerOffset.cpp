/*
 * Resizes rectangles from a fixed bottom edge.
 */
#include "stage/BannerOffset.h"

namespace meow {

void BannerOffset::MoveTopEdges(const std::vector<Ref<RectTransform>>& rects, float bannerHeight) {
  const float top = bannerHeight > 0 ? -bannerHeight : 0;
  for (const Ref<RectTransform>& rect : rects) {
    if (!rect) continue;
    const Vec2 at = rect->AnchoredPosition();
    // With y -50, height 100 and pivot 0.5 the bottom is -100; a banner of 20 gives height 80 and
    // y -60.
    const float bottom = at.y - rect->sizeDelta.y * rect->pivot.y;
    rect->sizeDelta.y = top - bottom;
    rect->SetAnchoredPosition({at.x, bottom + rect->sizeDelta.y * rect->pivot.y});
  }
}

}  // namespace meow
