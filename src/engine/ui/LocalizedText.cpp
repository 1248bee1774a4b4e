/*
 * Writes the text for a key into the sibling label on enable, and again from a language listener
 * that lives until disable.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/base/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace meow {

void LocalizedText::Apply() {
  if (key.empty()) return;
  if (Text* label = GetComponent<Text>()) label->SetText(Localization::Get(key));
}

void LocalizedText::OnEnable() {
  Apply();
  Ref<LocalizedText> self(this);
  listener_ = Localization::AddLanguageListener([self] {
    // The callback reaches the component through a Ref and does nothing once that yields null.
    if (LocalizedText* label = self.Get()) label->Apply();
  });
}

void LocalizedText::OnDisable() {
  // Zero marks that no listener is registered, so a repeated disable removes nothing.
  if (listener_ != 0) Localization::RemoveLanguageListener(listener_);
  listener_ = 0;
}

}  // namespace meow
