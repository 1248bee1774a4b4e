#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace meow {

// A self-hiding toast: a message on a dark translucent strip (this object's
// image) that fades in, stays about a second and fades out. Sets the input
// guard for its first 1.2 s.
class SAlertViewUI : public Behaviour {
 public:
  static constexpr float kStripAlpha = 0.6f;
  static constexpr float kFadeTime = 0.2f;

  void SAlert(const std::string& text);

  Ref<Text> thisText;
};

}  // namespace meow
