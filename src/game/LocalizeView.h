#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace meow {

class SettingView;

// The language panel: a drop-down of the languages. A choice is previewed at
// once; Save keeps it, Cancel goes back to the language the panel opened with.
class LocalizeView : public Behaviour {
 public:
  Ref<SettingView> settingView;
  Ref<GameObject> goLocalizePanel;
  Ref<GameObject> goCaseView;
  std::vector<Ref<Button>> caseButtons;
  Ref<Text> localButtonText;
  // Display names, parallel to StringInfo::LanguageEach.
  std::vector<std::string> arrayLanguage;
  std::string prevLanguage;
  std::string nowLanguage;

  void OnLocalButtonClick();
  void OnCaseButtonClick(const std::string& code, const std::string& name);
  void OnSaveButtonClick();
  void OnCancelButtonClick();

 protected:
  void OnEnable() override;

 private:
  void Relabel();
  bool shownBefore_ = false;
};

}  // namespace meow
