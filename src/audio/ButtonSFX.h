#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace meow {

// Plays the effect `sfxName` whenever the button on the same object is clicked.
class ButtonSFX : public Behaviour {
 public:
  std::string sfxName;

  void StartSound();

 protected:
  void Start() override;
};

}  // namespace meow
