/*
 * Fits root canvases to the screen and gathers what they draw. ScaleFactor() feeds both
 * CanvasSize() and Refresh(), which writes the result into the rect transform. RootOf() decides
 * which canvas an object belongs to, and AllCanvases() uses it to drop nested canvases before
 * ordering the rest.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/KeptObjects.h"
#include "engine/core/Input.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace meow {

namespace {

// Pre-order walk: a parent's graphics come before its children's, which gives back-to-front order.
// The active state of the starting object is not checked here; Graphics() does that.
void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
  object.ForEachComponent<Graphic>([&out](Graphic* g) {
    if (g->Enabled()) out.push_back(g);
  });
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    const GameObject* child = object.Child(i);
    if (child->ActiveSelf() && !child->IsDestroying()) CollectGraphics(*child, out);
  }
}

}  // namespace

void Canvas::Awake() {
  if (!GetRectTransform()) GetGameObject()->AddComponent<RectTransform>();
  Refresh();
}

RectTransform* Canvas::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

float Canvas::ScaleFactor() const {
  Vec2 screen = Input::ScreenSize();
  if (referenceWidth <= 0 || referenceHeight <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // With a 1080x1920 reference, a 2160x1920 screen gives logs 1 and 0; a match of 0.5 then yields
  // exp2(0.5), about 1.41, where averaging the ratios would give 1.5.
  float logW = std::log2(screen.x / referenceWidth);
  float logH = std::log2(screen.y / referenceHeight);
  return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::CanvasSize() const { return Input::ScreenSize() / ScaleFactor(); }

void Canvas::Refresh() {
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  float s = ScaleFactor();
  Vec2 screen = Input::ScreenSize();
  rt->SetAnchors({0.5f, 0.5f});
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = screen / s;
  rt->SetLocalPosition({screen.x / 2, screen.y / 2, 0});
  rt->SetLocalRotation({});
  rt->SetLocalScale({s, s, 1});
  rt->Sync();
}

void Canvas::Graphics(std::vector<Graphic*>& out) const {
  out.clear();
  if (GetGameObject()->ActiveInHierarchy()) CollectGraphics(*GetGameObject(), out);
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* found = nullptr;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    // No early exit: a later match is further up, so the last one found is the outermost.
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  }
  return found;
}

const std::vector<Canvas*>& Canvas::AllCanvases() {
  static KeptObjects<Canvas> found;
  // The one vector is refilled on each call, so a loop that may lead to another call needs a copy,
  // as RaycastAll() takes.
  static std::vector<Canvas*> out;
  out.clear();
  for (Canvas* c : found.Get()) {
    if (!c->Enabled() || c->IsDestroying() || RootOf(*c->GetGameObject()) != c) continue;
    // Insertion keeps equal orders in hierarchy order, with no sort buffer.
    auto at = std::upper_bound(out.begin(), out.end(), c->sortingOrder,
                               [](int order, const Canvas* other) { return order < other->sortingOrder; });
    out.insert(at, c);
  }
  return out;
}

void Canvas::ForceUpdateCanvases() { CanvasUpdate::Run(); }

}  // namespace meow
