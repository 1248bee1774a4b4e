/*
 * Hooks a click listener to the button at start and plays the named effect through the audio
 * manager.
 */
#include "audio/ButtonSFX.h"

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace meow {

void ButtonSFX::Start() {
  Button* button = GetComponent<Button>();
  if (!button) return;
  // The listener can outlive this component, so it checks a Ref on each click.
  Ref<ButtonSFX> self(this);
  button->onClick.AddListener([self] {
    if (ButtonSFX* sfx = self.Get()) sfx->StartSound();
  });
}

void ButtonSFX::StartSound() {
  if (AudioManager* audio = AudioManager::Inst()) audio->PlaySFX(sfxName, false);
}

}  // namespace meow
