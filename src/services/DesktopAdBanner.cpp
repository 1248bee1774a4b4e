/*
 * Builds the banner as a canvas of its own that survives scene changes, with a coloured strip and
 * a label under one root. The caller gets the root, so destroying it removes the whole banner.
 */
#include "services/DesktopAdBanner.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/DesktopAdUnit.h"
#include "services/DesktopAdWidgets.h"

namespace meow {

// Treats the screen as 360 dp wide: a setting of 50 on a 1080 pixel screen gives 150 pixels.
float DesktopAdBanner::Height(const DesktopAdSettings& settings, float screenWidth) {
  return std::round(static_cast<float>(settings.bannerHeightDp) * screenWidth / 360.0f);
}

GameObject* DesktopAdBanner::Create(const DesktopAdCore& core) {
  const Vec2 screen = Input::ScreenSize();
  GameObject* root = GameObject::Create(kObjectName);
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceWidth = screen.x;  // one canvas unit per screen pixel
  canvas->referenceHeight = screen.y;
  // Below the 32000 of DesktopAdCard, so an open card covers the banner.
  canvas->sortingOrder = 31000;

  GameObject* strip = DesktopAdWidgets::Stretched("Strip", root, {0, 1}, {1, 1});
  auto* rect = strip->GetComponent<RectTransform>();
  // With the pivot on the top edge the strip grows downwards; a width delta of 0 keeps the full
  // anchored width.
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, Height(core.settings, screen.x)};
  strip->AddComponent<Image>()->color = Color(0.98f, 0.85f, 0.35f, 1);
  DesktopAdWidgets::AddLabel(*DesktopAdWidgets::Stretched("Label", strip, {0, 0}, {1, 1}), "Advert", 40,
                             Color(0.2f, 0.15f, 0.1f, 1));
  return root;
}

}  // namespace meow
