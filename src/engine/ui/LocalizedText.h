#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace meow {

// Keeps the label on its object showing the localised text of `key`: set when
// enabled and again whenever the language changes while it is enabled.
class LocalizedText : public Behaviour {
 public:
  std::string key;

  void Apply();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
};

}  // namespace meow
