/*
 * Turns press, hold and release into moves of a placed object's root. The press decides whether
 * the gesture counts and stores its start point; held calls wait for the threshold, then add
 * pointer deltas to the root and the Friend's position fields, which the release stores. The three
 * state flags link these calls, and the hold routine reads them to know when to give up.
 */
#include "stage/Drag.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "stage/Friend.h"
#include "stage/InMainManager.h"
#include "stage/TMPObject.h"

namespace meow {

Vec3 Drag::PointerWorld() const {
  InMainManager* manager = InMainManager::Instance;
  Camera* camera = manager && manager->mainCamera ? manager->mainCamera.Get() : Camera::Main();
  if (!camera) return {};
  const Vec2 pointer = Input::PointerPosition();
  // At this object's depth in front of the camera.
  const float depth = GetTransform()->Position().z - camera->GetTransform()->Position().z;
  return camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
}

void Drag::OnPointerDown() {
  isHolding = true;
  isDontMove = false;
  isMoving = false;
  InMainManager* manager = InMainManager::Instance;
  const bool otherPanel = manager && manager->canvasState != CanvasState::mainCanvas;
  if (otherPanel || EventSystem::IsPointerOverUI(Input::PointerPosition())) {
    isDontMove = true;
    return;
  }
  if (manager && friend_) {
    manager->Select(*friend_);
  } else if (friend_) {
    friend_->ShowTools(true);
  }
  if (tmpObj) tmpObj->cantOpen = false;
  startPosition = PointerWorld();
  onStartMove.Invoke(friend_.Get(), startPosition.x, startPosition.y);
  onEventStartMove.Invoke();
  if (holdToEdit && tmpObj) OnMouseHoldStart();
}

void Drag::OnPointerHeld() {
  if (isDontMove || !friend_) return;
  const Vec3 p = PointerWorld();
  if (!isMoving) {
    // Tested per axis, not as a distance: a shift of 0.09 on both axes is still no drag, though it
    // is about 0.127 long.
    if (std::fabs(p.x - startPosition.x) < Threshold && std::fabs(p.y - startPosition.y) < Threshold) return;
    // Deltas count from here and not from startPosition, so the first drag step is zero and the
    // object doesn't jump by the threshold.
    x = p.x;
    y = p.y;
    isMoving = true;
    if (tmpObj) tmpObj->cantOpen = true;
    if (InMainManager* manager = InMainManager::Instance) manager->positionChanged = true;
  }
  const float moveX = p.x - x;
  const float moveY = p.y - y;
  if (Transform* root = friend_->RootTransform()) {
    // The move is made in world space, but the fields take the local position, because
    // SetTransform feeds them back to SetLocalPosition.
    const Vec3 world = root->Position();
    root->SetPosition({world.x + moveX, world.y + moveY, world.z});
    friend_->positionX = root->LocalPosition().x;
    friend_->positionY = root->LocalPosition().y;
  }
  x = p.x;
  y = p.y;
  SetMove(moveX, moveY);
}

void Drag::SetMove(float moveX, float moveY) {
  onMove.Invoke(friend_.Get(), x, y, moveX, moveY);
  onEventMove.Invoke();
}

void Drag::OnPointerUp() {
  EndMove();
  isMoving = false;
  isHolding = false;
  // An ignored press moved nothing; its release stores nothing either.
  if (isDontMove || !friend_) return;
  // A plain tap gets here too and stores the unchanged position.
  friend_->SetPositionXml();
}

void Drag::EndMove() {
  onEndMove.Invoke(friend_.Get(), x, y);
  onEventEndMove.Invoke();
}

void Drag::OnMouseHoldStart() { StartRoutine(HoldToEdit()); }

Routine Drag::HoldToEdit() {
  float elapsed = 0;
  while (true) {
    co_await WaitFixedStep{};
    elapsed += Time::FixedDeltaTime();
    // A drag or a release before kHoldSeconds ends the wait without opening the keyboard.
    if (isMoving || !isHolding) co_return;
    if (elapsed >= kHoldSeconds) break;
  }
  Log::Info("홀드 성공!");
  if (auto* text = GetGameObject()->GetComponentInChildren<TMPObject>(true)) text->OpenKeyBoard();
}

}  // namespace meow
