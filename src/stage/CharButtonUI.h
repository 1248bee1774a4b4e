#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/CharPart.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/AlertView.h"

namespace meow {

class CharButtonViewUI;

// One entry of the character shelf: a small picture of the character, its
// list number and name, and the rename, delete and modify buttons.
class CharButtonUI : public Behaviour {
 public:

  Ref<CharButtonViewUI> charButtonViewUI;
  Ref<AlertView> alertView;
  Ref<GameObject> alertPanel;
  std::string charRootTemplate = "CharImageRoot";
  std::string partImageTemplate = "CharPartImage";
  std::string multiRootTemplate = "CharPartImageRoot";
  Ref<Text> nameText;
  Ref<Text> slotNumText;
  int wearSeq = 0;
  std::string friendName;
  std::vector<int> listPartSibling;
  std::map<int, Ref<GameObject>> listPartObj;

  void SetAlert(AlertView* alert);
  void SetNumText(const std::string& text);
  void SetNameText(const std::string& text);
  std::string GetCharName();
  void CreateMainCharImg();
  void CreatePartImg(const CharPartPtr& element, GameObject& root);
  void SetAllSibling(std::vector<int>& partSibling, std::map<int, Ref<GameObject>>& objSibling);

  void OnNamingButtonClick();
  void OnRemoveCharButtonClick();
  void OnModifyCharButtonClick();
  void Naming();

 private:
  void Ask(const std::string& key, std::function<void()> onYes);
};

}  // namespace meow
