/*
 * Copies the layout group's preferred size to the rect on axes set to PreferredSize; an
 * Unconstrained axis keeps its current size, and without a rect transform or group nothing
 * changes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace meow {

void ContentSizeFitter::Apply() {
  auto* rt = dynamic_cast<RectTransform*>(GetTransform());
  LayoutGroup* group = GetGameObject()->GetComponent<LayoutGroup>();
  if (!rt || !group) return;
  Vec2 preferred = group->PreferredSize();
  Vec2 size = rt->Size();
  if (horizontalFit == Fit::PreferredSize) size.x = preferred.x;
  if (verticalFit == Fit::PreferredSize) size.y = preferred.y;
  rt->SetSize(size);
}

}  // namespace meow
