/*
 * Lets the player pick a text colour and keeps the swatches, the stored preference and the colour
 * button in step. Enabling the component marks the stored swatch and notes the frame; a colour
 * click saves the index, moves the mark and recolours the button reached through verticalViewUI.
 * Update watches pointer releases and hides the panel unless the release lands on a tagged object
 * or one of its children.
 */
#include "maker/FontSettingView.h"

#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "engine/base/Preferences.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "maker/ItemTypeButtonUI.h"
#include "maker/VerticalViewUI.h"

namespace meow {
namespace {

const Color kChosen(0.5f, 0.5f, 0.5f, 1);
const Color kOther(1, 1, 1, 1);

bool ValidColor(int i) { return i >= 0 && static_cast<size_t>(i) < ObjectInfo::arrayTextColor.size(); }

// The object under the point, or the nearest parent of it, with one of the panel's tags.
GameObject* TaggedUnder(Vec2 point) {
  const auto hits = EventSystem::RaycastAll(point);
  // Only the first hit is followed, so a tagged object later in the list counts only if it is also
  // a parent of that first one.
  if (hits.empty()) return nullptr;
  for (Transform* at = hits.front().gameObject->GetTransform(); at; at = at->Parent()) {
    GameObject* object = at->GetGameObject();
    if (object->Tag() == FontSettingView::kPanelTag || object->Tag() == FontSettingView::kDismissTag) return object;
  }
  return nullptr;
}

}  // namespace

void FontSettingView::OnEnable() {
  const int stored = Preferences::GetInt(StringInfo::preferenceKeyList[4], ObjectInfo::defFontColor);
  for (size_t i = 0; i < checkColorImg.size(); ++i) Tint(static_cast<int>(i), kOther);
  // An out-of-range stored index falls back to the default for display; the preference itself is
  // not rewritten.
  prevColBtn = ValidColor(stored) ? stored : ObjectInfo::defFontColor;
  Tint(prevColBtn, kChosen);
  openedFrame_ = Time::FrameCount();
}

void FontSettingView::Tint(int index, Color color) {
  if (index < 0 || static_cast<size_t>(index) >= checkColorImg.size()) return;
  if (Image* image = checkColorImg[static_cast<size_t>(index)].Get()) image->color = color;
}

void FontSettingView::OnColorButtonClick(int i) {
  if (!ValidColor(i)) return;
  Preferences::SetInt(StringInfo::preferenceKeyList[4], i);
  Preferences::Save();
  // The index is saved even when it is already marked; only the repainting is skipped.
  if (i == prevColBtn) return;
  Tint(prevColBtn, kOther);
  Tint(i, kChosen);
  GameObject* button = verticalViewUI ? verticalViewUI->textSettingButton.Get() : nullptr;
  if (ItemTypeButtonUI* colorButton = button ? button->GetComponent<ItemTypeButtonUI>() : nullptr) {
    colorButton->ChangeButtonColor(ObjectInfo::arrayTextColor[static_cast<size_t>(i)]);
    colorButton->SetButtonImage();
    colorButton->UnsetbuttonBackImage();
  }
  prevColBtn = i;
}

void FontSettingView::DisMiss() {
  if (goFontSettingPanel) goFontSettingPanel->SetActive(false);
}

void FontSettingView::Update() {
  // The release that opened the panel does not close it.
  if (!Input::GetPointerUp() || Time::FrameCount() == openedFrame_) return;
  // A release on an object tagged kDismissTag also ends here, so this method does not close the
  // panel for it.
  if (GameObject* kept = TaggedUnder(Input::PointerPosition())) {
    currentObj = kept;
    return;
  }
  DisMiss();
}

}  // namespace meow
