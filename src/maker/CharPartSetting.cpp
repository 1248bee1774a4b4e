/*
 * Puts parts on a character and takes them off, working on the record in XMLManager, the pooled
 * objects and charPartsObjDic. CheckCreatePart and CheckRemovePart follow the chain of linked
 * parts and leave each single change to ChangePart or RemovePart. PartObjectFor fetches the object
 * and Dress applies the part to it and registers it. CreateCharacter uses the same two steps
 * through CreatePartNotXMLChange, which leaves the record alone.
 */
#include "maker/CharPartSetting.h"

#include "data/LayerTable.h"
#include "data/PartTypeNames.h"
#include "data/XMLManager.h"
#include "engine/base/Log.h"
#include "maker/CharPartUse.h"

namespace meow {
namespace {

// Both enums index the same name table, so their values must agree with its order.
std::string_view Name(KindType kind) { return kPartTypeNames[static_cast<size_t>(kind)]; }
std::string_view Name(OrderType order) { return kPartTypeNames[static_cast<size_t>(order)]; }

}  // namespace

void CharPartSetting::Awake() {
  if (!charSimpleObjectPool) charSimpleObjectPool = GetGameObject()->GetComponentInChildren<CharSimpleObjectPool>(true);
}

bool CharPartSetting::CheckCreatePart(const std::shared_ptr<CharPart>& charPart) {
  if (!charPart) return true;
  Log::Info("[CheckCreatePart] order : " + std::string(Name(charPart->charPartItem.order)));
  const KindType kind = charPart->charPartItem.kind;
  // A new part of a single kind displaces the worn one, whose linked part has to go first: after
  // ChangePart, ShownPart would return the new part and the old link would be lost.
  if (!IsMultipleKind(kind) && CheckIsOn(kind)) {
    const CharPart* shown = ShownPart(kind);
    if (shown && shown->linkPart && !CheckRemovePart(shown->linkPart->charPartItem.kind)) return false;
  }
  if (!ChangePart(charPart)) return false;
  // Links are created after the part that names them, so A linking to B linking to C is built as
  // A, B, C. The chain must end somewhere, or the recursion would not.
  return !charPart->linkPart || CheckCreatePart(charPart->linkPart);
}

bool CharPartSetting::CheckRemovePart(KindType kindType) {
  Log::Info("[CheckRemovePart] order : " + std::string(Name(kindType)));
  if (CheckIsOn(kindType)) {
    const CharPart* shown = ShownPart(kindType);
    if (shown && shown->linkPart) {
      // The far end of the chain goes first, C, B, A, because RemovePart erases the entry through
      // which the link is found.
      if (!CheckRemovePart(shown->linkPart->charPartItem.kind)) return false;
    } else {
      Log::Info("링크파트가 널");
    }
  } else {
    Log::Info("오브젝트없음");
  }
  return RemovePart(kindType);
}

bool CharPartSetting::RemovePart(KindType kind) {
  XMLManager* store = XMLManager::Instance();
  // The record decides: a kind it does not hold is left untouched and counts as success.
  if (!store || !store->isPartByPartKind(kind)) return true;
  if (!CheckIsOn(kind)) {
    Log::Error("삭제할 아이템 xml은 있는데 오브젝트는 없는 경우");
    return true;
  }
  // The record is changed before the object is hidden, so a failed save leaves the part on show
  // and registered.
  if (!store->RemovePartByPartKind(kind)) return false;
  if (charSimpleObjectPool) charSimpleObjectPool->UnsetNowPart(LayerTable::Current().KindValue(kind));
  charPartsObjDic.erase(kind);
  return true;
}

bool CharPartSetting::ChangePart(const std::shared_ptr<CharPart>& element) {
  if (!element) return true;
  XMLManager* store = XMLManager::Instance();
  const KindType kind = element->charPartItem.kind;
  if (!IsMultipleKind(kind) && store && !store->RemovePartByPartKind(kind)) return false;
  GameObject* object = PartObjectFor(*element);
  // False is reserved for failed saves, so a missing object ends the change with true and adds no
  // record entry.
  if (!object) return true;
  if (store && !store->CreateOnePartMain_Negative(element->charPartItem.seq)) return false;
  Dress(*object, element);
  return true;
}

void CharPartSetting::CreatePartNotXMLChange(const std::shared_ptr<CharPart>& element) {
  if (!element) return;
  if (GameObject* object = PartObjectFor(*element)) Dress(*object, element);
}

bool CharPartSetting::CheckIsOn(KindType kindType) const { return charPartsObjDic.contains(kindType); }

void CharPartSetting::CreateCharacter(const std::vector<std::shared_ptr<CharPart>>& list) {
  if (charSimpleObjectPool) {
    // The slots to hide are known only from this map, so it is walked before it is cleared.
    for (const auto& [kind, object] : charPartsObjDic) {
      charSimpleObjectPool->UnsetNowPart(LayerTable::Current().KindValue(kind));
    }
  }
  charPartsObjDic.clear();
  for (const auto& part : list) CreatePartNotXMLChange(part);
}

GameObject* CharPartSetting::PartObjectFor(const CharPart& element) {
  if (!charSimpleObjectPool) {
    Log::Error("CharPartSetting: no part pool");
    return nullptr;
  }
  const KindType kind = element.charPartItem.kind;
  if (IsMultipleKind(kind)) {
    GameObject* object = charSimpleObjectPool->NowPartMultiple(kind, element.charPartItem.seq);
    if (!object) Log::Info("널값 리턴됨");
    return object;
  }
  return charSimpleObjectPool->NowPart(kind);
}

void CharPartSetting::Dress(GameObject& object, const std::shared_ptr<CharPart>& element) {
  if (auto* use = object.GetComponent<CharPartUse>()) {
    // The part must be assigned first, since the three setters read it and do nothing while it is
    // null.
    use->charPart = element;
    use->SetPosition();
    use->SetSprite();
    use->SetSortingOrder();
  }
  charPartsObjDic[element->charPartItem.kind] = &object;
}

// The pointer belongs to the CharPartUse on the object, so read it before Dress puts another part
// there.
const CharPart* CharPartSetting::ShownPart(KindType kind) const {
  auto it = charPartsObjDic.find(kind);
  if (it == charPartsObjDic.end() || !it->second) return nullptr;
  const auto* use = it->second->GetComponent<CharPartUse>();
  return use ? use->charPart.get() : nullptr;
}

}  // namespace meow
