#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace meow {

class GameObject;
class Graphic;
class RectTransform;

// A screen-space canvas scaled from a reference resolution. Its object's
// rect transform covers the screen: sized screen / ScaleFactor() in canvas
// units, scaled by ScaleFactor(), so world space below it is screen pixels.
// The scale blends the width and height ratios logarithmically:
// `matchWidthOrHeight` 0 follows the width, 1 the height.
// A canvas must be a root object (or under untransformed parents); canvases
// nested in another canvas are drawn as part of the outer one.
class Canvas : public Behaviour {
 public:
  float referenceWidth = 1080;
  float referenceHeight = 1920;
  float matchWidthOrHeight = 0;
  int sortingOrder = 0;

  float ScaleFactor() const;
  // Size of the canvas in canvas units.
  Vec2 CanvasSize() const;
  Vec2 ScreenToCanvas(Vec2 screen) const { return screen / ScaleFactor(); }
  Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * ScaleFactor(); }

  // Fits the canvas's rect transform to the current screen.
  void Refresh();
  RectTransform* GetRectTransform() const;

  // Enabled graphics under this canvas in draw order (back to front), in
  // place of what `out` held.
  void Graphics(std::vector<Graphic*>& out) const;

  // Active root canvases in draw order: ascending sorting order, then hierarchy.
  static const std::vector<Canvas*>& AllCanvases();  // kept: valid until the next call
  // The outermost canvas above (or on) an object.
  static Canvas* RootOf(const GameObject& object);
  // Refits canvases and runs layout groups now (the layout step does it each frame).
  static void ForceUpdateCanvases();

 protected:
  void Awake() override;
};

}  // namespace meow
