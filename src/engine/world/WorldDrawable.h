#pragma once

namespace meow {

// A component drawn in the world at a place of the sorting (RenderSorting):
// sprites, lines and world labels. Sorting layers draw in ascending value,
// 0 being the default layer; inside a layer the lower sorting order is drawn
// first. Implemented next to Behaviour by the drawing components.
class WorldDrawable {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;

  // True when it has something to draw in the world now.
  virtual bool DrawsInWorld() const = 0;

 protected:
  WorldDrawable() = default;
  WorldDrawable(const WorldDrawable&) = default;
  WorldDrawable& operator=(const WorldDrawable&) = default;
  virtual ~WorldDrawable() = default;
};

}  // namespace meow
