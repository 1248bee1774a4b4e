/*
 * Selects the cameras in use and converts between screen pixels and world units. The conversions
 * share PixelSize() and PixelsPerUnit(), so they agree with each other whether the camera draws to
 * the screen, a texture or an off-screen picture.
 */
#include "engine/world/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/KeptObjects.h"
#include "engine/core/Input.h"

namespace meow {

const std::vector<Camera*>& Camera::AllCameras() {
  static KeptObjects<Camera> found;
  static std::vector<Camera*> out;
  out.clear();
  for (Camera* c : found.Get()) {
    if (!c->Enabled() || c->IsDestroying()) continue;
    // Insertion keeps equal depths in hierarchy order, with no sort buffer.
    auto at = std::upper_bound(out.begin(), out.end(), c->depth,
                               [](float depth, const Camera* other) { return depth < other->depth; });
    out.insert(at, c);
  }
  return out;
}

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : GameObject::FindObjectsOfType<Camera>()) {
    if (!c->Enabled() || c->IsDestroying()) continue;
    if (c->GetGameObject()->CompareTag("MainCamera")) return c;
    // Remembered as the fallback while the search for a tagged camera goes on.
    if (!first) first = c;
  }
  return first;
}

Vec2 Camera::PixelSize() const {
  // The off-screen size wins over the target texture, and counts only when both sides are
  // positive.
  if (offscreenSize.x > 0 && offscreenSize.y > 0) return offscreenSize;
  if (targetTexture) return {static_cast<float>(targetTexture->Width()), static_cast<float>(targetTexture->Height())};
  return Input::ScreenSize();
}

float Camera::PixelsPerUnit() const {
  float h = PixelSize().y;
  // A height of 1920 with `orthographicSize` 9.6 gives 1920 / 19.2 = 100. The fallback of 1 keeps
  // the callers' divisions valid.
  return orthographicSize > 0 && h > 0 ? h / (2 * orthographicSize) : 1;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 size = PixelSize();
  float ppu = PixelsPerUnit();
  Vec3 eye = GetTransform()->Position();
  // The view centre maps to the eye: with a 1080 wide view at 100 pixels per unit, screen x 640
  // lies (640 - 540) / 100 = 1 unit right of it. WorldToScreenPoint reverses this step for step.
  return {eye.x + (screen.x - size.x / 2) / ppu, eye.y + (screen.y - size.y / 2) / ppu, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 size = PixelSize();
  float ppu = PixelsPerUnit();
  Vec3 eye = GetTransform()->Position();
  return {(world.x - eye.x) * ppu + size.x / 2, (world.y - eye.y) * ppu + size.y / 2, world.z - eye.z};
}

Rect Camera::ViewRect() const {
  Vec2 size = PixelSize();
  float ppu = PixelsPerUnit();
  Vec3 eye = GetTransform()->Position();
  float w = size.x / ppu, h = size.y / ppu;
  return {eye.x - w / 2, eye.y - h / 2, w, h};
}

}  // namespace meow
