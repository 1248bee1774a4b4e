#pragma once

#include <optional>
#include <vector>

namespace meow {

// Places rectangles on a strip of fixed width and bounded height, each where
// its top ends lowest (bottom-left skyline). Nothing placed is ever moved.
class SkylinePacker {
 public:
  struct Spot {
    int x, y;
  };

  SkylinePacker(int width, int maxHeight);

  // Where a `width` x `height` rectangle goes, or nullopt when it does not fit.
  std::optional<Spot> Place(int width, int height);
  // Rows in use from the top: the bottom of the lowest rectangle placed.
  int UsedHeight() const { return usedHeight_; }

 private:
  struct Segment {
    int x, y, width;  // the skyline over [x, x + width) is at y
  };
  void RaiseTo(int x, int width, int top);

  int width_;
  int maxHeight_;
  int usedHeight_ = 0;
  std::vector<Segment> segments_;
};

}  // namespace meow
