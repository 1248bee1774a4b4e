#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace meow {

class LocalizeView;

// One entry of the language drop-down.
class LanguageButtonUI : public Behaviour {
 public:
  std::string language;
  Ref<Text> text;
  Ref<Image> imageBg;
  Ref<Button> langegeButton;

  // Shows `name`; the entry of the current choice is white on the selection picture.
  void Set(LocalizeView* view, const std::string& code, const std::string& name, bool selected);

 private:
  Ref<LocalizeView> localizeView_;
  std::string name_;
};

}  // namespace meow
