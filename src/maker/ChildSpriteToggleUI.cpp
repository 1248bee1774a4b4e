/*
 * Swaps sprites on a row of images so that the chosen one looks selected. Start derives a base
 * name from each image's sprite and looks up a normal and a selected sprite for it; SetImageToggle
 * and Refresh then go through Show, which picks from one of those two lists. The lists share their
 * index with childImages, and while they are empty Show changes nothing.
 */
#include "maker/ChildSpriteToggleUI.h"

#include <algorithm>

#include "data/AtlasInfo.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace meow {
namespace {

void RemoveAll(std::string& text, std::string_view piece) {
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
}

}  // namespace

void ChildSpriteToggleUI::Start() {
  Log::Info("ChildSpriteToggleUI Start log");
  prevSel = -1;
  if (childImages.empty()) {
    for (size_t i = 0; i < GetGameObject()->ChildCount(); ++i) {
      childImages.emplace_back(GetGameObject()->Child(i)->GetComponent<Image>());
    }
  }
  spName.clear();
  nomalSp.clear();
  selectedSp.clear();
  if (lastWord != "n" && lastWord != "off") return;
  const std::string normalSuffix = lastWord == "n" ? "_n" : "_off";
  const std::string selectedSuffix = lastWord == "n" ? "_p" : "_on";
  for (const Ref<Image>& image : childImages) {
    // A missing image or sprite still adds an entry under an empty base, which keeps the lists
    // aligned with childImages.
    std::string base = image && image->sprite ? image->sprite->Name() : std::string();
    RemoveAll(base, normalSuffix);
    RemoveAll(base, "(Clone)");
    spName.push_back(base);
    // With lastWord "off", a sprite named "tab_off(Clone)" has the base "tab" and gets "tab_off"
    // and "tab_on".
    nomalSp.push_back(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, base + normalSuffix));
    selectedSp.push_back(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, base + selectedSuffix));
  }
}

void ChildSpriteToggleUI::SetImageToggle(int idx) {
  if (idx == prevSel) return;
  nowSel = idx;
  // An excepted index keeps its sprite but is still remembered as the selection, so the next pick
  // does not repaint it either.
  if (!IsExcepted(idx)) Show(idx, true);
  if (prevSel != -1 && !IsExcepted(prevSel)) Show(prevSel, false);
  prevSel = nowSel;
}

void ChildSpriteToggleUI::Refresh() {
  for (int i = 0; i < static_cast<int>(childImages.size()); ++i) Show(i, i == selBtn);
}

bool ChildSpriteToggleUI::IsExcepted(int idx) const {
  return std::find(exceptSel.begin(), exceptSel.end(), idx) != exceptSel.end();
}

void ChildSpriteToggleUI::Show(int idx, bool selected) {
  if (idx < 0 || idx >= static_cast<int>(childImages.size())) return;
  const auto& sprites = selected ? selectedSp : nomalSp;
  Image* image = childImages[static_cast<size_t>(idx)].Get();
  if (!image || idx >= static_cast<int>(sprites.size())) return;
  image->sprite = sprites[static_cast<size_t>(idx)];
}

}  // namespace meow
