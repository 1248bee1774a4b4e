#include "game/LanguageContentView.h"

#include <string>

#include "data/StringInfo.h"
#include "engine/core/GameObject.h"
#include "engine/layout/Prefab.h"
#include "game/LanguageButtonUI.h"
#include "game/LocalizeView.h"

namespace meow {

void LanguageContentView::OnEnable() {
  Transform* list = content.Get();
  LocalizeView* view = localizeView.Get();
  if (!list || !view) return;
  // Old entries go at the end of the frame; hidden now so that only the new ones are laid out.
  for (size_t i = 0; i < list->ChildCount(); ++i) {
    GameObject* old = list->GetChild(i)->GetGameObject();
    old->SetActive(false);
    old->SetName("Removed");
    GameObject::Destroy(old);
  }
  for (size_t i = 0; i < StringInfo::LanguageEach.size() && i < view->arrayLanguage.size(); ++i) {
    GameObject* entry = Prefab::Instantiate(entryTemplate, list);
    if (!entry) continue;
    const std::string code(StringInfo::LanguageEach[i]);
    entry->SetName(code);
    if (auto* button = entry->GetComponent<LanguageButtonUI>())
      button->Set(view, code, view->arrayLanguage[i], code == view->nowLanguage);
  }
}

}  // namespace meow
