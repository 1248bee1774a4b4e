/*
 * Lets one live behaviour persist and destroys the object of a later claimant; an existing
 * instance that is being destroyed counts as gone, and claiming again succeeds.
 */
#include "engine/core/SingleInstance.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace meow {

bool ClaimSingleInstance(Behaviour& self, const Behaviour* existing) {
  const bool alive = existing && !existing->IsDestroying() && !existing->GetGameObject()->IsDestroying();
  if (alive && existing != &self) {
    GameObject::Destroy(self.GetGameObject());
    return false;
  }
  GameObject::DontDestroyOnLoad(self.GetGameObject());
  return true;
}

}  // namespace meow
