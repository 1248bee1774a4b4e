/*
 * Climbs from the object through its parents; a single enabled, non-interactable group on that
 * path is enough to block interaction.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace meow {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (g->Enabled() && !g->interactable) return false;
    }
  }
  return true;
}

}  // namespace meow
