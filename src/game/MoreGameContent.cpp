/*
 * Shows one listed game's picture and reports a tap to its MoreGameView by index; the view opens
 * the link from its own list.
 */
#include "game/MoreGameContent.h"

#include "game/MoreGameView.h"

namespace meow {

void MoreGameContent::Set(MoreGameView* view, int index, std::shared_ptr<Sprite> picture, std::string url) {
  view_ = view;
  index_ = index;
  link = std::move(url);
  if (Image* picturePanel = image.Get()) picturePanel->sprite = std::move(picture);
}

void MoreGameContent::OnClick() {
  if (MoreGameView* view = view_.Get()) view->OnMoreGameButtonClick(index_);
}

}  // namespace meow
