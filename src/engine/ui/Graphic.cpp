/*
 * Works out what a graphic inherits from its ancestors: its canvas, group alpha, mask clipping and
 * ray-cast blocking. The queries walk the parent chain afresh and cache nothing, so a change above
 * shows at the next call. DrawColor() builds on InheritedAlpha(), and Raycast() on ClipRect().
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace meow {

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Canvas* Graphic::GetCanvas() const { return Canvas::RootOf(*GetGameObject()); }

float Graphic::InheritedAlpha() const {
  float alpha = 1;
  for (const GameObject* o = GetGameObject(); o; o = o->Parent()) {
    o->ForEachComponent<CanvasGroup>([&alpha](CanvasGroup* g) {
      if (g->Enabled()) alpha *= g->alpha;
    });
  }
  return alpha;
}

Color Graphic::DrawColor() const {
  Color c = color * tint;
  c.a *= InheritedAlpha();
  return c;
}

std::optional<Rect> Graphic::ClipRect() const {
  std::optional<Rect> clip;
  // Starts at the parent, so a mask on the graphic's own object doesn't clip that graphic.
  for (const GameObject* o = GetGameObject()->Parent(); o; o = o->Parent()) {
    const Mask* mask = o->GetComponent<Mask>();
    auto* rt = dynamic_cast<RectTransform*>(o->GetTransform());
    if (!mask || !mask->Enabled() || !rt) continue;
    Rect r = rt->WorldRect();
    if (!clip) {
      clip = r;
      continue;
    }
    // Intersects with the masks found so far: x ranges 0 to 100 and 60 to 200 leave x 60, width
    // 40. Disjoint masks give a zero size instead of a negative one, which is still a clip and not
    // the same as none.
    float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
    float x1 = std::min(clip->x + clip->width, r.x + r.width), y1 = std::min(clip->y + clip->height, r.y + r.height);
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return clip;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
  for (const GameObject* o = GetGameObject(); o; o = o->Parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (g->Enabled() && !g->blocksRaycasts) return false;
    }
  }
  RectTransform* rt = GetRectTransform();
  if (!rt || !rt->ContainsWorldPoint(screenPoint)) return false;
  std::optional<Rect> clip = ClipRect();
  return !clip || clip->Contains(screenPoint);
}

}  // namespace meow
