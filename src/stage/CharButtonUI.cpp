#include "stage/CharButtonUI.h"

#include <algorithm>

#include "data/LayerTable.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Localization.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/world/SortingGroup.h"
#include "game/InGameManager.h"
#include "maker/CharPartUse.h"
#include "stage/CharButtonViewUI.h"
#include "stage/InMainManager.h"

namespace meow {

void CharButtonUI::SetAlert(AlertView* alert) {
  alertView = alert;
  if (alert && alert->GetGameObject()->Parent()) alertPanel = alert->GetGameObject()->Parent();
}

void CharButtonUI::SetNumText(const std::string& text) {
  if (slotNumText) slotNumText->SetText(text);
}

void CharButtonUI::SetNameText(const std::string& text) {
  if (nameText) nameText->SetText(text);
}

std::string CharButtonUI::GetCharName() {
  XMLManager* store = XMLManager::Instance();
  friendName = store && store->IsOneMAINWEARByWearSeq(wearSeq) ? store->LoadMAIN_WEARname(wearSeq) : "kitty";
  return friendName;
}

void CharButtonUI::CreateMainCharImg() {
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  GameObject* root = Prefab::Instantiate(charRootTemplate, GetTransform());
  if (!root) return;
  root->GetTransform()->SetAsFirstSibling();
  if (!store->SetModifyWEAR(wearSeq)) return;
  const std::vector<CharPartPtr> parts = store->listMakingPARTInit;
  for (const CharPartPtr& part : parts) CreatePartImg(part, *root);
  SetAllSibling(listPartSibling, listPartObj);
}

void CharButtonUI::CreatePartImg(const CharPartPtr& element, GameObject& root) {
  if (!element) return;
  auto dress = [&element](GameObject& image) {
    auto* use = image.GetComponent<CharPartUse>();
    if (!use) return;
    use->charPart = element;
    use->SetImageSprite();
    use->SetImagePosition();
    if (auto* picture = image.GetComponent<Image>()) picture->SetNativeSize();
  };
  if (element->multiOrder == -1) {
    GameObject* image = Prefab::Instantiate(partImageTemplate, root.GetTransform());
    if (!image) return;
    dress(*image);
    const int key = image->GetComponent<CharPartUse>() ? image->GetComponent<CharPartUse>()->SetSortingOrder() : 0;
    listPartSibling.push_back(key);
    listPartObj[key] = image;
    return;
  }
  const int key = LayerTable::Current().OrderValue(element->charPartItem.order);
  GameObject* holder = listPartObj.contains(key) ? listPartObj[key].Get() : nullptr;
  if (!holder) {
    holder = Prefab::Instantiate(multiRootTemplate, root.GetTransform());
    if (!holder) return;
    listPartObj[key] = holder;
  }
  if (auto* group = holder->GetComponent<SortingGroup>()) group->sortingOrder = key;
  listPartSibling.push_back(key);
  if (GameObject* image = Prefab::Instantiate(partImageTemplate, holder->GetTransform())) dress(*image);
}

void CharButtonUI::SetAllSibling(std::vector<int>& partSibling, std::map<int, Ref<GameObject>>& objSibling) {
  std::sort(partSibling.begin(), partSibling.end());
  for (int key : partSibling) {
    if (GameObject* object = objSibling[key].Get()) object->GetTransform()->SetAsLastSibling();
  }
  partSibling.clear();
  objSibling.clear();
}

void CharButtonUI::Ask(const std::string& key, std::function<void()> onYes) {
  if (!alertView) return;
  AlertViewOptions options;
  options.okButtonDelegate = std::move(onYes);
  alertView->Alert(Localization::Get(key), options);
}

void CharButtonUI::OnNamingButtonClick() {
  if (!alertView) return;
  AlertViewOptions options;
  Ref<CharButtonUI> self(this);
  options.okButtonDelegate = [self] {
    if (self) self->Naming();
  };
  alertView->Alert(Localization::Get(StringInfo::NameChar), true, GetCharName(), options);
}

void CharButtonUI::Naming() {
  if (!alertView || !alertView->inputField) return;
  XMLManager* store = XMLManager::Instance();
  if (!store || !store->SaveMAIN_WEARname(alertView->inputField->Text(), wearSeq)) return;
  SetNameText(GetCharName());
}

void CharButtonUI::OnRemoveCharButtonClick() {
  Ref<CharButtonUI> self(this);
  Ask(std::string(StringInfo::DelChar), [self] {
    if (!self) return;
    const int seq = self->wearSeq;
    if (InMainManager::Instance) InMainManager::Instance->ClearOne(seq);
    if (XMLManager* store = XMLManager::Instance()) store->RemoveOneMAIN_GROUP_WEAR(0, seq);
    if (CharButtonViewUI* shelf = self->charButtonViewUI.Get()) {
      shelf->ClearViewContents();
      shelf->CreateCharButton();
    }
  });
}

void CharButtonUI::OnModifyCharButtonClick() {
  Ref<CharButtonUI> self(this);
  Ask(std::string(StringInfo::ModifyChar), [self] {
    if (!self) return;
    if (InGameManager* game = InGameManager::Instance) {
      game->inModify = true;
      game->modifyNum = self->wearSeq;
    }
    if (XMLManager* store = XMLManager::Instance()) store->LoadseqWEARToWEARNegative(self->wearSeq, "-1");
    SceneManager::LoadScene("MakingScene");
  });
}

}  // namespace meow
