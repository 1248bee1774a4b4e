/*
 * Pops coins one by one around a root while the effect is enabled. OnEnable starts CoPop, which
 * hides the object at its end, and OnDisable then destroys it. Hiding it from elsewhere destroys
 * it too, so an instance cannot be reused.
 */
#include "game/CoinUpEffect.h"

#include "engine/core/GameObject.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Canvas.h"
#include "game/EffectSpace.h"
#include "game/Random.h"
#include "ui/UIAnimator.h"

namespace meow {
void CoinUpEffect::SetStartPosition(Vec3 position) {
  // Under a canvas the world point is converted to screen pixels; otherwise it is used as it is.
  PopRoot()->SetPosition(Canvas::RootOf(*GetGameObject()) ? EffectSpace::ToScreen(position) : position);
}

void CoinUpEffect::OnEnable() { StartRoutine(CoPop()); }

void CoinUpEffect::OnDisable() { GameObject::Destroy(GetGameObject()); }

Routine CoinUpEffect::CoPop() {
  // Offsets are in world units; under a canvas the coins' own units are layout pixels.
  const float spread = Canvas::RootOf(*GetGameObject()) ? 0.5f * EffectSpace::PixelsPerUnit() : 0.5f;
  // With endTime 1 and coinCount 5, a coin pops every 0.2 s; a count of zero or less gives one
  // coin.
  const float step = endTime / static_cast<float>(Waves());
  for (float elapsed = 0; elapsed < endTime; elapsed += step) {
    if (GameObject* made = Prefab::Instantiate(coinObj, PopRoot())) {
      made->GetTransform()->SetLocalPosition({Random::Range(-1.0f, 1.0f) * spread, Random::Range(-1.0f, 1.0f) * spread, 0});
      made->GetTransform()->SetLocalRotation({});
      if (auto* animator = made->GetComponentInChildren<UIAnimator>(true)) animator->SetTrigger(kTrigger);
    }
    co_await WaitSeconds{step};
  }
  GetGameObject()->SetActive(false);
}

}  // namespace meow
