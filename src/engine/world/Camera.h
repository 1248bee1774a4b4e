#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Texture.h"

namespace meow {

// An orthographic camera looking down +z from its object's position, at 100
// screen pixels per world unit when the view is 1920 pixels high and
// `orthographicSize` is 9.6. Rotation is not supported.
class Camera : public Behaviour {
 public:
  enum class ClearFlags { SolidColor, Nothing };
  static constexpr int kAllLayers = ~0;

  float orthographicSize = 9.6f;  // half the view height in world units
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  int cullingMask = kAllLayers;  // bit (1 << layer) per drawn layer
  float depth = 0;               // cameras draw in ascending depth
  // When set, the camera draws into this texture instead of the screen
  // (the platform renderer fills its pixels).
  std::shared_ptr<Texture> targetTexture;
  // While the renderer draws the camera off-screen, the pixel size of that
  // picture (zero otherwise): the same view fills it at any size.
  Vec2 offscreenSize;

  // The first active camera tagged "MainCamera", else the first active one.
  static Camera* Main();
  // Active and enabled cameras in ascending depth.
  static const std::vector<Camera*>& AllCameras();  // kept: valid until the next call

  // Pixel size of what the camera draws into (target texture or screen).
  Vec2 PixelSize() const;
  float PixelsPerUnit() const;
  // Screen pixels (origin bottom left) to world; `z` of the result is the
  // camera's z plus `screen.z`.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // World to screen pixels; `z` is the distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The visible world rectangle.
  Rect ViewRect() const;
  bool Draws(int layer) const { return (cullingMask & (1 << layer)) != 0; }
};

}  // namespace meow
