/*
 * Shows the made characters one page at a time. charBoxCount is the page counted from 0, while the
 * number field shows it from 1. Every page change clears the old buttons, sets charBoxCount and
 * builds the new page from the store, so the order of these steps matters. Enabling the view picks
 * the page that holds the character in modifyNum.
 */
#include "stage/HorizontalViewUI.h"

#include <algorithm>
#include <iterator>

#include "data/XMLManager.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Button.h"
#include "game/InGameManager.h"
#include "stage/CharButtonUI.h"
#include "stage/InMainManager.h"
#include "stage/SLCanvas.h"

namespace meow {

// The page follows from the character's place in the map's key order, not from the key itself. If
// kPerPage were 10, the character at place 23 would be on page 2. An unknown character or a failed
// load gives page 0.
int HorizontalViewUI::PageOfCharacter(int wearSeq) {
  XMLManager* store = XMLManager::Instance();
  if (!store || !store->LoadAllMAIN_WEAR()) return 0;
  const auto& made = store->listAllMainWEAR;
  const auto found = made.find(wearSeq);
  if (found == made.end()) return 0;
  const auto place = static_cast<int>(std::distance(made.begin(), found));
  return std::clamp(place / kPerPage, 0, kLastPage);
}

void HorizontalViewUI::OnEnable() {
  charBoxCount = InGameManager::Instance ? PageOfCharacter(InGameManager::Instance->modifyNum) : 0;
  SetSlotNumText();
  SetInputField();
  ClearViewContents();
  CreateCharButton();
}

void HorizontalViewUI::SetInputField() {
  // OnEnable can run many times. The flag keeps a single listener, as a second would rebuild the
  // page twice per edit.
  if (!charBoxNumField || pageListenerAdded_) return;
  charBoxNumField->characterLimit = 2;
  Ref<HorizontalViewUI> self(this);
  charBoxNumField->onEndEdit.AddListener([self](const std::string& typed) {
    if (self) self->OnPageEdited(typed);
  });
  pageListenerAdded_ = true;
}

void HorizontalViewUI::OnPageEdited(const std::string& typed) {
  ClearViewContents();
  // Input that PageOf gives no page for keeps the current page, and SetSlotNumText then puts its
  // number back in the field.
  if (const std::optional<int> page = SLCanvas::PageOf(typed)) charBoxCount = *page;
  SetSlotNumText();
  CreateCharButton();
}

void HorizontalViewUI::SetSlotNumText() {
  if (charBoxNumField) charBoxNumField->SetTextWithoutNotify(std::to_string(charBoxCount + 1));
}

void HorizontalViewUI::OnLeftArrowClick() {
  if (charBoxCount <= 0) return;
  ClearViewContents();
  --charBoxCount;
  CreateCharButton();
  SetSlotNumText();
}

void HorizontalViewUI::OnRightArrowClick() {
  // The limit is the fixed last page, not the number of characters, so pages past the last
  // character can be opened and are empty.
  if (charBoxCount >= kLastPage) return;
  ClearViewContents();
  ++charBoxCount;
  CreateCharButton();
  SetSlotNumText();
}

void HorizontalViewUI::CreateCharButton() {
  XMLManager* store = XMLManager::Instance();
  if (!store || !HorizontalContentView || !store->LoadAllMAIN_WEAR()) return;
  const auto& made = store->listAllMainWEAR;
  for (int p = 0; p < kPerPage; ++p) {
    // With a kPerPage of 10, slot 3 of page 2 is index 23, listed as number 24. The loop ends at
    // the first index past the last character.
    const int n = p + kPerPage * charBoxCount;
    if (n >= static_cast<int>(made.size())) return;
    // Keys may have gaps, so the entry is reached by walking to its place, not by using n as a
    // key.
    const int wearSeq = std::next(made.begin(), n)->first;
    GameObject* object = Prefab::Instantiate(charButtonTemplate, HorizontalContentView.Get());
    if (!object) return;
    object->SetName(std::to_string(n + 1));
    if (auto* entry = object->GetComponent<CharButtonUI>()) entry->ShowCharacter(wearSeq, n + 1, alertView.Get());
    Ref<HorizontalViewUI> self(this);
    if (auto* button = object->GetComponent<Button>()) {
      button->onClick.AddListener([self, wearSeq] {
        if (self && InMainManager::Instance) InMainManager::Instance->CreateChar(self->groupSeq, wearSeq);
      });
    }
  }
}

void HorizontalViewUI::ClearViewContents() {
  if (!HorizontalContentView) return;
  for (size_t c = 0; c < HorizontalContentView->ChildCount(); ++c) {
    GameObject::Destroy(HorizontalContentView->GetChild(c)->GetGameObject());
  }
}

}  // namespace meow
