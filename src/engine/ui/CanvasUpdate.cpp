/*
 * Makes two passes over each refitted canvas: sizes are settled children first, then positions
 * parents first. A fitter needs the sizes below it, while a group needs its own rect settled
 * before it places children, so the passes can't be merged.
 */
#include "engine/ui/CanvasUpdate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace meow {

namespace {

template <class F>
void ForActiveChildren(GameObject& object, F f) {
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject* child = object.Child(i);
    if (child->ActiveSelf() && !child->IsDestroying()) f(*child);
  }
}

// Sizes first, innermost first, so outer fitters see their children's sizes.
void FitSizes(GameObject& object) {
  ForActiveChildren(object, FitSizes);
  object.ForEachComponent<ContentSizeFitter>([](ContentSizeFitter* f) {
    if (f->Enabled()) f->Apply();
  });
}

void Arrange(GameObject& object) {
  // Sync comes first so that groups work from the updated rect, and the recursion comes last
  // because a group may resize the children it places.
  if (auto* rt = dynamic_cast<RectTransform*>(object.GetTransform())) rt->Sync();
  object.ForEachComponent<LayoutGroup>([](LayoutGroup* g) {
    if (g->Enabled()) g->Arrange();
  });
  ForActiveChildren(object, Arrange);
}

}  // namespace

void CanvasUpdate::Run() {
  for (Canvas* canvas : Canvas::AllCanvases()) {
    canvas->Refresh();
    FitSizes(*canvas->GetGameObject());
    Arrange(*canvas->GetGameObject());
  }
}

}  // namespace meow
