/*
 * Builds the list of games once and opens a game's link when its entry is tapped. Each entry is
 * given its index, which comes back through OnMoreGameButtonClick to pick the link from
 * androidLinks.
 */
#include "game/MoreGameView.h"

#include "engine/layout/Prefab.h"
#include "game/MoreGameContent.h"
#include "game/WebLink.h"
#include "ui/AlertView.h"
#include "ui/TweenUtil.h"

namespace meow {

void MoreGameView::OnEnable() {
  TweenUtil::DoPopupOpen(kPopupFrom, 1, kPopupTime, popupWindow.Get());
  // Without content the flag stays false, so a later showing tries again.
  if (listMade_ || !content) return;
  listMade_ = true;
  // Pictures and links pair by index and the shorter list sets the length: 5 pictures and 3 links
  // give 3 entries.
  for (size_t i = 0; i < androidImages.size() && i < androidLinks.size(); ++i) {
    GameObject* entry = Prefab::Instantiate(entryTemplate, content.Get());
    if (!entry) continue;
    entry->SetName("Game" + std::to_string(i));
    if (auto* game = entry->GetComponent<MoreGameContent>())
      game->Set(this, static_cast<int>(i), androidImages[i], androidLinks[i]);
  }
}

void MoreGameView::OnMoreGameButtonClick(int index) {
  if (index < 0 || index >= static_cast<int>(androidLinks.size())) return;
  WebLink::Open(androidLinks[index], alertView.Get());
}

bool MoreGameView::DismissTop() {
  GameObject* panel = goMoreGamePanel.Get();
  if (!panel || !panel->ActiveInHierarchy()) return false;
  if (AlertView* alert = alertView.Get(); alert && alert->DismissIfOpen()) return true;
  panel->SetActive(false);
  return true;
}

void MoreGameView::DisMiss() {
  if (TweenUtil::isTweening) return;
  if (GameObject* panel = goMoreGamePanel.Get()) panel->SetActive(false);
}

}  // namespace meow
