#include "game/TutorialImgUI.h"

#include <cmath>

#include "engine/ui/PointerEvent.h"
#include "game/TutorialView.h"

namespace meow {

void TutorialImgUI::OnPress(PointerEvent& e) { startPos = e.position; }

void TutorialImgUI::OnRelease(PointerEvent& e) {
  endPos = e.position;
  distX = endPos.x - startPos.x;
  distY = endPos.y - startPos.y;
  TutorialView* view = tutorialView.Get();
  if (!view || std::abs(distX) <= minX_Distance || std::abs(distY) >= maxY_Distance) return;
  // A swipe to the right brings the previous page back.
  if (distX > 0) {
    view->OnPrevButtonClick();
  } else {
    view->OnNextButtonClick();
  }
}

}  // namespace meow
