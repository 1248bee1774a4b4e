/*
 * Throws waves of coins from a start point to the coin icon, then destroys the effect. Start
 * launches CoFly, which settles the start and target in screen space once and calls ThrowCoin for
 * each coin, so startPos must be set before Start runs.
 */
#include "game/CoinTween.h"

#include "engine/core/GameObject.h"
#include "engine/layout/Prefab.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/EffectSpace.h"
#include "game/InGameManager.h"
#include "game/Random.h"

namespace meow {
void CoinTween::Start() { StartRoutine(CoFly()); }

Routine CoinTween::CoFly() {
  if (InGameManager* game = InGameManager::Instance) coinImage = game->coinImage;
  // The coins are drawn on the effect's canvas, in screen pixels; offsets are in world units.
  Transform* layer = coinLayer ? coinLayer.Get() : GetTransform();
  if (Canvas* canvas = Canvas::RootOf(*layer->GetGameObject())) canvas->Refresh();
  const float worldUnit = EffectSpace::PixelsPerUnit();
  const Vec3 start = EffectSpace::ToScreen(startPos);
  if (Transform* icon = coinImage.Get()) {
    const Vec3 at = icon->Position();
    // The aim is shifted 0.2 world units on both axes: at 100 pixels per unit, that is 20 pixels.
    target = {at.x + 0.2f * worldUnit, at.y + 0.2f * worldUnit, 0};
  } else {
    // Without an icon the coins drift back to the start point and fade there.
    target = start;
  }
  // With endTime 1 and 4 waves the step is 0.25: 12 coins leave at 0, 0.25, 0.5 and 0.75 s, and
  // the effect is destroyed at about 1.7 s.
  const float step = endTime / static_cast<float>(Waves());
  for (float elapsed = 0; elapsed < endTime; elapsed += step) {
    for (int i = 0; i < kCoinsPerWave; ++i) ThrowCoin(start, worldUnit);
    co_await WaitSeconds{step};
  }
  // Longer than kFlightSeconds, so the last coins land before their parent is destroyed.
  co_await WaitSeconds{kLingerSeconds};
  GameObject::Destroy(GetGameObject());
}

void CoinTween::ThrowCoin(Vec3 start, float worldUnit) {
  Transform* layer = coinLayer ? coinLayer.Get() : GetTransform();
  GameObject* made = Prefab::Instantiate(coin, layer);
  if (!made) return;
  Transform* t = made->GetTransform();
  t->SetPosition({start.x + Random::Range(-1.0f, 1.0f) * worldUnit, start.y + Random::Range(-1.0f, 1.0f) * worldUnit,
                  GetTransform()->Position().z});
  t->SetLocalRotation({});
  // LocalMove works in the layer's space, so the screen target is converted first.
  Tween::LocalMove(t, layer->WorldToLocal().MultiplyPoint(target), kFlightSeconds).SetEase(Ease::OutQuart);
  if (Image* image = made->GetComponent<Image>()) Tween::Fade(image, 0, kFlightSeconds);
}

}  // namespace meow
