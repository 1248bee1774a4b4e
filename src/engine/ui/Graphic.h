#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace meow {

class Canvas;
class RectTransform;

// Base of everything drawn on a canvas (Image, Text, ...). A graphic fills
// its object's RectTransform; derived classes decide what is drawn inside.
//
// - `color` is the graphic's own colour; `tint` is a second factor owned by
//   widgets (button transitions, toggle marks) so they never overwrite
//   `color`. DrawColor() = color * tint, alpha also times the alpha of the
//   CanvasGroups above.
// - `raycastTarget`: the graphic is found by pointer ray casts (and then
//   blocks the world under it).
// - ClipRect(): the screen rectangle the renderer must clip to (from Masks
//   above), none when unclipped.
// The object must carry a RectTransform under a Canvas to be drawn or hit.
class Graphic : public Behaviour {
 public:
  Color color;
  Color tint;
  bool raycastTarget = true;

  RectTransform* GetRectTransform() const;
  Canvas* GetCanvas() const;

  void SetAlpha(float alpha) { color.a = alpha; }
  float Alpha() const { return color.a; }
  Color DrawColor() const;
  // Product of the alphas of the CanvasGroups above (and on) this object.
  float InheritedAlpha() const;
  std::optional<Rect> ClipRect() const;
  // A screen point hits when it is inside the rectangle and the clip rect
  // and every CanvasGroup above lets ray casts through.
  virtual bool Raycast(Vec2 screenPoint) const;
};

}  // namespace meow
