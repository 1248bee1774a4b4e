/*
 * Keeps a skyline of segments, left to right, that together cover the strip's whole width without
 * gaps. Place tries each segment's left edge as x, sinks to the largest y among the segments it
 * spans, and gives the spot with the lowest bottom to RaiseTo. RaiseTo rewrites the list for the
 * next call; gaps under a raised stretch are not used again.
 */
#include "engine/platform/SkylinePacker.h"

#include <algorithm>

namespace meow {

SkylinePacker::SkylinePacker(int width, int maxHeight) : width_(width), maxHeight_(maxHeight) {
  segments_.push_back({0, 0, width});
}

std::optional<SkylinePacker::Spot> SkylinePacker::Place(int width, int height) {
  if (width <= 0 || height <= 0 || width > width_ || height > maxHeight_) return std::nullopt;
  std::optional<Spot> best;
  int bestTop = 0;
  for (size_t i = 0; i < segments_.size(); ++i) {
    const int x = segments_[i].x;
    if (x + width > width_) break;
    int y = 0;
    for (size_t j = i, covered = 0; covered < static_cast<size_t>(width); ++j) {
      y = std::max(y, segments_[j].y);
      covered += static_cast<size_t>(segments_[j].width);
    }
    if (y + height <= maxHeight_ && (!best || y + height < bestTop)) {
      best = Spot{x, y};
      bestTop = y + height;
    }
  }
  if (!best) return std::nullopt;
  RaiseTo(best->x, width, bestTop);
  usedHeight_ = std::max(usedHeight_, bestTop);
  return best;
}

void SkylinePacker::RaiseTo(int x, int width, int top) {
  std::vector<Segment> out;
  out.reserve(segments_.size() + 2);
  bool raised = false;
  for (const Segment& s : segments_) {
    if (s.x + s.width <= x || s.x >= x + width) {
      out.push_back(s);
      continue;
    }
    if (s.x < x) out.push_back({s.x, s.y, x - s.x});
    if (!raised) {
      out.push_back({x, top, width});
      raised = true;
    }
    if (s.x + s.width > x + width) out.push_back({x + width, s.y, s.x + s.width - x - width});
  }
  segments_.clear();
  for (const Segment& s : out) {
    // Joins neighbours at equal y. With width 10, placing 4 x 3 leaves {0,3,4} and {4,0,6}; a 6 x
    // 3 then lands at (4,0) and both become {0,3,10}.
    if (!segments_.empty() && segments_.back().y == s.y) segments_.back().width += s.width;
    else segments_.push_back(s);
  }
}

}  // namespace meow
