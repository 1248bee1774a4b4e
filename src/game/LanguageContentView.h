#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace meow {

class LocalizeView;

// The language drop-down list: rebuilt from `entryTemplate` each time it is shown.
class LanguageContentView : public Behaviour {
 public:
  std::string entryTemplate;
  Ref<Transform> content;
  Ref<LocalizeView> localizeView;

 protected:
  void OnEnable() override;
};

}  // namespace meow
