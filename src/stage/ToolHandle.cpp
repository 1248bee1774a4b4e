/*
 * Gives the tool handles their sprite switching and pointer queries. The renderer is looked up on
 * each call and not cached, and a missing renderer or sprite leaves the picture as it is.
 */
#include "stage/ToolHandle.h"

#include "engine/core/Input.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "stage/InMainManager.h"

namespace meow {

SpriteRenderer* ToolHandle::Renderer() const { return GetGameObject()->GetComponent<SpriteRenderer>(); }

void ToolHandle::ShowNormal() {
  if (SpriteRenderer* renderer = Renderer(); renderer && sp_n) renderer->sprite = sp_n;
}

void ToolHandle::ShowPressed() {
  if (SpriteRenderer* renderer = Renderer(); renderer && sp_p) renderer->sprite = sp_p;
}

bool ToolHandle::IsPointerOverUI() { return EventSystem::IsPointerOverUI(Input::PointerPosition()); }

Vec3 ToolHandle::PointerWorld() {
  InMainManager* manager = InMainManager::Instance;
  // The stage's own camera comes first, then the main one. With neither, the result is the zero
  // vector, which callers cannot tell from a real point there.
  Camera* camera = manager && manager->mainCamera ? manager->mainCamera.Get() : Camera::Main();
  if (!camera) return {};
  const Vec2 pointer = Input::PointerPosition();
  return camera->ScreenToWorldPoint({pointer.x, pointer.y, InMainManager::DISTANCE});
}

}  // namespace meow
