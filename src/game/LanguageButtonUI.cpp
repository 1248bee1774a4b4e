/*
 * Fills one language entry and passes its tap, with the code and name stored here, to the owning
 * LocalizeView.
 */
#include "game/LanguageButtonUI.h"

#include "data/AtlasInfo.h"
#include "game/LocalizeView.h"

namespace meow {

void LanguageButtonUI::Set(LocalizeView* view, const std::string& code, const std::string& name, bool selected) {
  localizeView_ = view;
  language = code;
  name_ = name;
  if (Text* label = text.Get()) {
    label->SetText(name);
    label->color = selected ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
  }
  if (Image* background = imageBg.Get()) {
    background->sprite = selected ? AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, "combo_sel") : nullptr;
    background->color.a = selected ? 1.0f : 0.0f;
  }
  if (Button* button = langegeButton.Get()) {
    // Clearing first means a second Set replaces the listener, so one tap is not reported twice.
    button->onClick.RemoveAllListeners();
    // The listener keeps a Ref and checks it at tap time instead of relying on a bare this.
    Ref<LanguageButtonUI> self(this);
    button->onClick.AddListener([self] {
      LanguageButtonUI* entry = self.Get();
      if (!entry) return;
      if (LocalizeView* owner = entry->localizeView_.Get()) owner->OnCaseButtonClick(entry->language, entry->name_);
    });
  }
}

}  // namespace meow
