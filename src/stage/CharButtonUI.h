#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/CharPart.h"
#include "data/CharTr.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AlertView.h"

namespace meow {

class CharButtonViewUI;

// One entry of the character shelf: a small picture of the character, its
// list number and name, and the rename, delete and modify buttons. The slot
// screen's toggles use it too: a picture of a saved stage, the slot's
// number and name, and the rename and delete buttons of the slot.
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
  // Character role: the entry of `wearSeq` at list number `listNumber`, its name and picture.
  void ShowCharacter(int wearSeq_, int listNumber, AlertView* alert);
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

  // Slot role.
  Ref<GameObject> contents;
  Ref<GameObject> BGObj;
  Ref<Image> BG;
  std::string objectImageTemplate = "SlotObjectImage";
  Ref<GameObject> selToggleImg;
  int slotSeq = 0;
  std::vector<int> listObjSibling;
  std::map<int, Ref<GameObject>> listObj;
  int middleFontsize = AlertView::LFontSize;

  std::string GetSlotName();
  void LoadAllSlotToggleRen(int slotNum);
  void ClearAllRen();
  void LoadAllChar(int slotNum);
  void SetBG(int slotNum);
  void InitAllObj(int slotNum, int groupSeq);
  void SetObj1Render(const std::string& imageName, Image& image);
  void SetObj2Render(const std::string& imageName, Image& image);
  void SetAnimalRender(const std::string& imageName, Image& image);
  void SetBubbleRender(const std::string& imageName, Image& image);
  void SetTextRender(const std::string& imageName, Image& image);
  void OnSlotNamingButtonClick();
  void RemoveSlotButtonClick();
  void NamingSlot();

 protected:
  void Start() override;

 private:
  void Ask(const std::string& key, std::function<void()> onYes);
  // Places a slot picture's object at a third of its stage place and scale, mirrored when flipped.
  static void PlaceThird(Transform& transform, const CharTr& record, float scale);
  bool SlotExists();
};

}  // namespace meow
