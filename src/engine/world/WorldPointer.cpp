/*
 * Finds the collider object under a screen point and sends it the down, held and up calls of one
 * press. Press stores the target in captured_, and Held and Release work from that reference
 * without testing the pointer position again. A target that is gone or being destroyed gets no
 * further calls.
 */
#include "engine/world/WorldPointer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2D.h"

namespace meow {

namespace {

template <class Call>
void Notify(GameObject& target, const char* what, Call call) {
  // The list is copied into Refs first, because a handler may destroy components or change the
  // object while the calls go out.
  std::vector<Ref<Behaviour>> behaviours;
  for (Behaviour* b : target.GetComponents<Behaviour>()) behaviours.emplace_back(b);
  for (const Ref<Behaviour>& b : behaviours) {
    // Tested just before each call, so a behaviour disabled by an earlier handler is skipped.
    if (b && b->IsActiveAndEnabled()) Lifecycle::Guard(what, [&] { call(*b); });
  }
}

}  // namespace

GameObject* WorldPointer::HitAt(Vec2 screenPoint) {
  Camera* camera = Camera::Main();
  if (!camera) return nullptr;
  Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  BoxCollider2D* hit = Physics2D::OverlapPoint(world.XY(), camera->cullingMask);
  return hit ? hit->GetGameObject() : nullptr;
}

GameObject* WorldPointer::Press(Vec2 screenPoint) {
  captured_ = nullptr;
  GameObject* target = HitAt(screenPoint);
  if (!target) return nullptr;
  // Set before the handlers run, so they already see this object through Captured().
  captured_ = target;
  Notify(*target, "OnPointerDown", [](Behaviour& b) { b.OnPointerDown(); });
  return target;
}

void WorldPointer::Held() {
  if (GameObject* target = captured_.Get(); target && !target->IsDestroying()) {
    Notify(*target, "OnPointerHeld", [](Behaviour& b) { b.OnPointerHeld(); });
  }
}

void WorldPointer::Release() {
  GameObject* target = captured_.Get();
  // Cleared before the handlers run, so a new press made inside OnPointerUp is not wiped out
  // afterwards.
  captured_ = nullptr;
  if (target && !target->IsDestroying()) Notify(*target, "OnPointerUp", [](Behaviour& b) { b.OnPointerUp(); });
}

}  // namespace meow
