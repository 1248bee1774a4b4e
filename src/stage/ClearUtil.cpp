/*
 * Deletes a placed object on press, the record first and the object root last, unless the pointer
 * is over the UI.
 */
#include "stage/ClearUtil.h"

#include "engine/world/SpriteRenderer.h"
#include "stage/Friend.h"
#include "stage/InMainManager.h"

namespace meow {

void ClearUtil::OnPointerDown() {
  if (IsPointerOverUI()) return;
  ShowPressed();
  if (SpriteRenderer* renderer = Renderer()) renderer->color = Color{0.5f, 0.5f, 0.5f, 1};
  if (!friend_) return;
  friend_->RemoveThisTr();
  InMainManager* manager = InMainManager::Instance;
  // Another object's selection is left alone.
  if (manager && manager->nowFriend == friend_) manager->nowFriend = nullptr;
  if (friendRoot) GameObject::Destroy(friendRoot->GetGameObject());
}

}  // namespace meow
