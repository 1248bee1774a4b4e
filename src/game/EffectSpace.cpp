/*
 * Converts points between world and screen through the camera that is main at the time of the
 * call. The scale is the screen x distance between world x 0 and 1.
 */
#include "game/EffectSpace.h"

#include "engine/world/Camera.h"

namespace meow {

Vec3 EffectSpace::ToScreen(Vec3 world) {
  Camera* camera = Camera::Main();
  return camera ? camera->WorldToScreenPoint(world) : world;
}

Vec3 EffectSpace::ToWorld(Vec3 screen) {
  Camera* camera = Camera::Main();
  return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

float EffectSpace::PixelsPerUnit() {
  Camera* camera = Camera::Main();
  if (!camera) return 1;
  return camera->WorldToScreenPoint({1, 0, 0}).x - camera->WorldToScreenPoint({0, 0, 0}).x;
}

}  // namespace meow
