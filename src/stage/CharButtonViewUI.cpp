/*
 * Fills the scrolling shelf from the saved wear entries: first the new-character button, then one
 * button per entry in the store's order. Building only appends, so a rebuild needs
 * ClearViewContents first or the entries double. The click handlers test their reference to the
 * shelf before using it.
 */
#include "stage/CharButtonViewUI.h"

#include "data/XMLManager.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Button.h"
#include "stage/CharButtonUI.h"
#include "stage/InMainManager.h"

namespace meow {

void CharButtonViewUI::Start() {
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(0);
}

void CharButtonViewUI::CreateCharButton() {
  XMLManager* store = XMLManager::Instance();
  GameObject* contents = charContents.Get();
  if (!store || !contents) return;
  store->LoadAllMAIN_WEAR();
  Ref<CharButtonViewUI> self(this);
  if (GameObject* make = Prefab::Instantiate(newCharButtonTemplate, contents->GetTransform())) {
    make->SetName("NewCharButton");
    if (auto* button = make->GetComponent<Button>()) {
      button->onClick.AddListener([self] {
        if (self) self->OnMakingSceneClick();
      });
    }
  }
  int position = 0;
  for (const auto& [wearSeq, parts] : store->listAllMainWEAR) {
    GameObject* object = Prefab::Instantiate(charButtonTemplate, contents->GetTransform());
    if (!object) continue;
    // Counted only after the button exists, so a failed one leaves no gap: wear keys 3, 7 and 9
    // become list numbers 1, 2 and 3.
    ++position;
    // Shelf entries are found by their list number.
    object->SetName(std::to_string(position));
    auto* entry = object->GetComponent<CharButtonUI>();
    if (!entry) continue;
    entry->charButtonViewUI = this;
    entry->ShowCharacter(wearSeq, position, alertView.Get());
    // The click needs the wear key, not the list number; the copy keeps it independent of the
    // store's map.
    const int seq = wearSeq;
    if (auto* button = object->GetComponent<Button>()) {
      button->onClick.AddListener([self, seq] {
        // groupSeq is read at click time, so changing it affects buttons already built.
        if (self && InMainManager::Instance) InMainManager::Instance->CreateChar(self->groupSeq, seq);
      });
    }
  }
}

void CharButtonViewUI::ClearViewContents() {
  GameObject* contents = charContents.Get();
  if (!contents) return;
  for (size_t c = 0; c < contents->ChildCount(); ++c) GameObject::Destroy(contents->Child(c));
}

void CharButtonViewUI::OnMakingSceneClick() { SceneManager::LoadScene("MakingScene"); }

}  // namespace meow
