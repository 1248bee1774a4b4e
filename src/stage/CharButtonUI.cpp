/*
 * Builds the picture of one character or of a whole saved slot, and handles the buttons that name,
 * modify or remove it. ShowCharacter fills one root with the parts of wearSeq, while
 * LoadAllSlotToggleRen clears the old picture and adds characters, background and object groups.
 * Both gather order keys in a list and objects in a map, which SetAllSibling turns into sibling
 * order and then empties. The list and map for parts are reused for each character, so they must
 * be emptied before the next one is built.
 */
#include "stage/CharButtonUI.h"

#include <algorithm>

#include "data/AtlasInfo.h"
#include "data/FriendType.h"
#include "data/LayerTable.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "data/XmlValue.h"
#include "engine/base/CompositeFormat.h"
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
namespace {

// Slot pictures: stage groups drawn as images, in this order.
constexpr int kSlotObjectGroups[] = {2, 3, 5, 6, 4};
constexpr const char* kKeptChild = "Button";
constexpr const char* kEmptySlotSprite = "save_item_listbox";
constexpr float kStageUnit = 100;           // screen units of one stage unit
constexpr float kObjectFrameWidth = 541;    // sprite width drawn at scale 1
constexpr float kObjectScale = 1.2f;

}  // namespace

void CharButtonUI::SetAlert(AlertView* alert) {
  alertView = alert;
  // With a null alert, or one without a parent, alertPanel keeps its earlier value.
  if (alert && alert->GetGameObject()->Parent()) alertPanel = alert->GetGameObject()->Parent();
}

void CharButtonUI::ShowCharacter(int wearSeq_, int listNumber, AlertView* alert) {
  wearSeq = wearSeq_;
  SetAlert(alert);
  SetNumText(std::to_string(listNumber));
  SetNameText(GetCharName());
  CreateMainCharImg();
}

void CharButtonUI::SetNumText(const std::string& text) {
  if (slotNumText) slotNumText->SetText(text);
}

void CharButtonUI::SetNameText(const std::string& text) {
  if (nameText) nameText->SetText(text);
}

std::string CharButtonUI::GetCharName() {
  XMLManager* store = XMLManager::Instance();
  // A character the store does not know is called "kitty".
  friendName = store && store->IsOneMAINWEARByWearSeq(wearSeq) ? store->LoadMAIN_WEARname(wearSeq) : "kitty";
  return friendName;
}

void CharButtonUI::CreateMainCharImg() {
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  GameObject* root = Prefab::Instantiate(charRootTemplate, GetTransform());
  if (!root) return;
  root->GetTransform()->SetAsFirstSibling();
  // If the store refuses, the entry keeps the root without parts.
  if (!store->SetModifyWEAR(wearSeq)) return;
  // A copy, so the loop does not depend on the store's own list while the parts are built.
  const std::vector<CharPartPtr> parts = store->listMakingPARTInit;
  for (const CharPartPtr& part : parts) CreatePartImg(part, *root);
  SetAllSibling(listPartSibling, listPartObj);
}

void CharButtonUI::CreatePartImg(const CharPartPtr& element, GameObject& root) {
  if (!element) return;
  // The part is assigned first because the sprite and position calls take no arguments and work
  // from the component. The native size comes last, once the sprite it depends on is set.
  auto dress = [&element](GameObject& image) {
    auto* use = image.GetComponent<CharPartUse>();
    if (!use) return;
    use->charPart = element;
    use->SetImageSprite();
    use->SetImagePosition();
    if (auto* picture = image.GetComponent<Image>()) picture->SetNativeSize();
  };
  // A multiOrder of -1 gives the part an image directly under the root. Other parts go into a
  // holder shared by all parts with the same order value, so they move as one when siblings are
  // sorted.
  if (element->multiOrder == -1) {
    GameObject* image = Prefab::Instantiate(partImageTemplate, root.GetTransform());
    if (!image) return;
    dress(*image);
    // An image without a CharPartUse component sorts with key 0.
    const int key = image->GetComponent<CharPartUse>() ? image->GetComponent<CharPartUse>()->SetSortingOrder() : 0;
    listPartSibling.push_back(key);
    listPartObj[key] = image;
    return;
  }
  const int key = LayerTable::Current().OrderValue(element->charPartItem.order);
  // Looked up with contains first, because indexing the map would insert an empty entry for a
  // missing key.
  GameObject* holder = listPartObj.contains(key) ? listPartObj[key].Get() : nullptr;
  if (!holder) {
    holder = Prefab::Instantiate(multiRootTemplate, root.GetTransform());
    if (!holder) return;
    listPartObj[key] = holder;
  }
  if (auto* group = holder->GetComponent<SortingGroup>()) group->sortingOrder = key;
  // A shared holder adds its key once for each part. The repeats do no harm: after sorting they
  // are adjacent, and the same holder is just moved to the end again.
  listPartSibling.push_back(key);
  if (GameObject* image = Prefab::Instantiate(partImageTemplate, holder->GetTransform())) dress(*image);
}

void CharButtonUI::SetAllSibling(std::vector<int>& partSibling, std::map<int, Ref<GameObject>>& objSibling) {
  // Moving each object to the end in ascending key order leaves the highest key last: keys 30, 10,
  // 20 end up as 10, 20, 30. Children that are not in the map stay ahead of them.
  std::sort(partSibling.begin(), partSibling.end());
  for (int key : partSibling) {
    if (GameObject* object = objSibling[key].Get()) object->GetTransform()->SetAsLastSibling();
  }
  // Both are emptied so that the next build does not move objects of this one.
  partSibling.clear();
  objSibling.clear();
}

void CharButtonUI::Ask(const std::string& key, std::function<void()> onYes) {
  // Without an alert view the question cannot be put, so onYes never runs.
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
  // The label is read back through GetCharName, so it shows the name as the store holds it.
  SetNameText(GetCharName());
}

void CharButtonUI::OnRemoveCharButtonClick() {
  Ref<CharButtonUI> self(this);
  Ask(std::string(StringInfo::DelChar), [self] {
    if (!self) return;
    const int seq = self->wearSeq;
    if (InMainManager::Instance) InMainManager::Instance->ClearOne(seq);
    if (XMLManager* store = XMLManager::Instance()) store->RemoveOneMAIN_GROUP_WEAR(0, seq);
    // The shelf is fetched into a local because clearing its contents may remove this entry;
    // nothing of self is used after that.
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
    // The mode and the character number are set before the scene change, so they are in place when
    // the new scene starts.
    if (InGameManager* game = InGameManager::Instance) {
      game->inModify = true;
      game->modifyNum = self->wearSeq;
    }
    if (XMLManager* store = XMLManager::Instance()) store->LoadseqWEARToWEARNegative(self->wearSeq, "-1");
    SceneManager::LoadScene("MakingScene");
  });
}

void CharButtonUI::Start() {
  // Sets the text size of the empty-slot alert: middle for Japanese, large for other languages.
  middleFontsize = Localization::Language() == "Japanese" ? AlertView::MFontSize : AlertView::LFontSize;
}

std::string CharButtonUI::GetSlotName() {
  XMLManager* store = XMLManager::Instance();
  // For a slot that does not exist, friendName keeps its last value and that is returned.
  if (store && store->isSelectSlot(slotSeq)) friendName = store->LoadSlotName(slotSeq);
  return friendName;
}

void CharButtonUI::LoadAllSlotToggleRen(int slotNum) {
  // Clearing comes first because it also hides the background and resets its sprite, and SetBG
  // changes these only when the slot has a background record.
  ClearAllRen();
  listObjSibling.clear();
  LoadAllChar(slotNum);
  SetBG(slotNum);
  for (int group : kSlotObjectGroups) InitAllObj(slotNum, group);
  // Characters and objects share one list, so the final order follows the records' order values
  // and not the sequence of loading above.
  SetAllSibling(listObjSibling, listObj);
}

void CharButtonUI::ClearAllRen() {
  if (contents) {
    // Goes from the last child to the first, so a removal cannot shift the ones still to be
    // visited. Testing before the decrement ends the unsigned loop at 0 without wrapping: three
    // children are visited as 2, 1, 0.
    for (size_t i = contents->GetTransform()->ChildCount(); i-- > 0;) {
      GameObject* child = contents->GetTransform()->GetChild(i)->GetGameObject();
      // The child named "Button" survives, since it is not part of the slot's picture.
      if (child->Name() != kKeptChild) GameObject::Destroy(child);
    }
  }
  if (BGObj) BGObj->SetActive(false);
  if (BG) BG->sprite = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, kEmptySlotSprite);
}

void CharButtonUI::LoadAllChar(int slotNum) {
  XMLManager* store = XMLManager::Instance();
  if (!store || !contents || !store->LoadAllSLOTGROUPTr(slotNum, 0)) return;
  // Copied because the loop calls the store again for each character's parts, which could change
  // the list being walked.
  const std::vector<CharTr> records = store->listMAIN_ObjTr;
  for (const CharTr& record : records) {
    GameObject* root = Prefab::Instantiate(charRootTemplate, contents->GetTransform());
    if (!root) return;
    Transform* transform = root->GetTransform();
    transform->SetAsFirstSibling();
    // Registered before the parts are loaded, so a character whose parts cannot be read still
    // takes its place in the order.
    listObjSibling.push_back(record.order);
    listObj[record.order] = root;
    PlaceThird(*transform, record, record.scale);
    if (!store->LoadOneSLOTCharWearXML(slotNum, record.usedSeq)) continue;
    const std::vector<CharPartPtr> parts = store->listTmpCharPart;
    // Starts each character with an empty key list; SetAllSibling below then empties the list and
    // the map again.
    listPartSibling.clear();
    for (const CharPartPtr& part : parts) CreatePartImg(part, *root);
    SetAllSibling(listPartSibling, listPartObj);
  }
}

void CharButtonUI::SetBG(int slotNum) {
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  pugi::xml_node record = store->SelectOneSLOTGTOUPTrByTrSeq(slotNum, 1, 0);
  // An empty node means the slot has no background record, and the state left by ClearAllRen
  // stays.
  if (!record) return;
  if (BGObj) BGObj->SetActive(true);
  if (BG) BG->sprite = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllBGAtlas, record.attribute("used_seq").value());
}

void CharButtonUI::InitAllObj(int slotNum, int groupSeq) {
  XMLManager* store = XMLManager::Instance();
  if (!store || !contents || !store->LoadAllSLOTGROUPTr(slotNum, groupSeq)) return;
  const std::vector<CharTr> records = store->listMAIN_ObjTr;
  // Stays null when the store has no items for this group; the objects are then still created and
  // placed, but get no sprite here.
  const FileOrderMap<ItemPart>* catalog = nullptr;
  if (auto it = store->listAllObjDic.find(groupSeq); it != store->listAllObjDic.end()) catalog = &it->second;
  for (const CharTr& record : records) {
    GameObject* object = Prefab::Instantiate(objectImageTemplate, contents->GetTransform());
    if (!object) return;
    Image* image = object->GetComponent<Image>();
    // The number is stored as text. If it does not parse or is not in the catalog, the image keeps
    // the sprite of its template.
    const auto used = XmlValue::ParseInt(record.usedSeq);
    const ItemPart* item = catalog && used ? catalog->Find(*used) : nullptr;
    if (image && item) {
      switch (static_cast<FriendType>(groupSeq)) {
        case FriendType::Object1: SetObj1Render(item->typeSeq, *image); break;
        case FriendType::Object2: SetObj2Render(item->typeSeq, *image); break;
        case FriendType::Animal: SetAnimalRender(item->typeSeq, *image); break;
        case FriendType::Bubble: SetBubbleRender(item->typeSeq, *image); break;
        case FriendType::Text: SetTextRender(item->typeSeq, *image); break;
        default: break;
      }
    }
    listObjSibling.push_back(record.order);
    listObj[record.order] = object;
    // The scale grows with the sprite's width. A sprite 1082 wide with record scale 1 gives 1 *
    // (1082 / 541) * 1.2 = 2.4, which PlaceThird reduces to 0.8. Without a sprite the width factor
    // is 1.
    const float width = image && image->sprite ? image->sprite->PixelSize().x : kObjectFrameWidth;
    PlaceThird(*object->GetTransform(), record, record.scale * (width / kObjectFrameWidth) * kObjectScale);
  }
}

void CharButtonUI::PlaceThird(Transform& transform, const CharTr& record, float scale) {
  // The slot picture is a third of the stage's size, so positions and scales are both divided by
  // 3: a stage position of (3, 1.5) becomes (100, 50).
  transform.SetLocalPosition(Vec3(record.position.x, record.position.y, 0) * (kStageUnit / 3));
  transform.SetLocalScale(Vec3(scale / 3, scale / 3, 1));
  // A half turn about the vertical axis mirrors the picture left to right.
  if (record.isReversed) transform.SetLocalRotation(Quaternion::Euler({0, 180, 0}));
}

namespace {

void SetRender(std::string_view atlas, const std::string& imageName, Image& image) {
  image.sprite = AtlasInfo::GetAtlasNotNumbering(atlas, imageName);
}

}  // namespace

void CharButtonUI::SetObj1Render(const std::string& imageName, Image& image) {
  SetRender(AtlasInfo::AllObject1Atlas, imageName, image);
}
void CharButtonUI::SetObj2Render(const std::string& imageName, Image& image) {
  SetRender(AtlasInfo::AllObject2Atlas, imageName, image);
}
void CharButtonUI::SetAnimalRender(const std::string& imageName, Image& image) {
  SetRender(AtlasInfo::AllAnimalAtlas, imageName, image);
}
void CharButtonUI::SetBubbleRender(const std::string& imageName, Image& image) {
  SetRender(AtlasInfo::AllBubbleAtlas, imageName, image);
}
void CharButtonUI::SetTextRender(const std::string& imageName, Image& image) {
  SetRender(AtlasInfo::AllTextAtlas, imageName, image);
}

bool CharButtonUI::SlotExists() {
  XMLManager* store = XMLManager::Instance();
  // Besides answering, this tells the player when the slot is empty, so callers simply return on
  // false.
  if (store && store->isSelectSlot(slotSeq)) return true;
  if (alertView) alertView->Alert(Localization::Get(StringInfo::SLEmpty), middleFontsize);
  return false;
}

void CharButtonUI::OnSlotNamingButtonClick() {
  if (!SlotExists() || !alertView) return;
  AlertViewOptions options;
  Ref<CharButtonUI> self(this);
  options.okButtonDelegate = [self] {
    if (self) self->NamingSlot();
  };
  options.cancelButtonDelegate = [] {};
  alertView->Alert(Localization::Get(StringInfo::CreSlot), true, GetSlotName(), options);
}

void CharButtonUI::NamingSlot() {
  if (!alertView || !alertView->inputField) return;
  XMLManager* store = XMLManager::Instance();
  const std::string name = alertView->inputField->Text();
  if (!store || !store->SaveSlotName(slotSeq, name)) return;
  // Reached only after the store accepted the name, so the cached name and the label take the
  // entered text directly.
  friendName = name;
  SetNameText(name);
}

void CharButtonUI::RemoveSlotButtonClick() {
  if (!SlotExists()) return;
  Ref<CharButtonUI> self(this);
  Ask(std::string(StringInfo::DelSlot), [self] {
    if (!self) return;
    XMLManager* store = XMLManager::Instance();
    // The picture and label are reset only once the store has removed the slot; on failure the
    // entry stays as it was.
    if (!store || !store->RemoveOneSlotXML(self->slotSeq)) return;
    self->ClearAllRen();
    // slotSeq counts from 0 and the label from 1, so slot 0 is shown as 1.
    self->SetNameText(CompositeFormat(StringInfo::SLName, {self->slotSeq + 1}));
  });
}

}  // namespace meow
