/*
 * Creates part objects on first request and reuses them afterwards. NowPart keeps one object per
 * layer slot, while NowPartMultiple keeps a container per slot with one child per item.
 * UnsetNowPart hides objects without destroying them, so a later request shows the same one again.
 * A reused object still carries what it last displayed, so the caller has to dress it anew.
 */
#include "maker/CharSimpleObjectPool.h"

#include "data/LayerTable.h"
#include "data/PartTypeNames.h"
#include "engine/base/Log.h"
#include "engine/layout/Prefab.h"
#include "engine/world/SortingGroup.h"

namespace meow {
namespace {

std::string KindName(KindType kind) { return std::string(kPartTypeNames[static_cast<size_t>(kind)]); }

GameObject* Show(const Ref<GameObject>& object) {
  GameObject* go = object.Get();
  if (go) go->SetActive(true);
  return go;
}

void Hide(const Ref<GameObject>& object) {
  if (GameObject* go = object.Get()) go->SetActive(false);
}

}  // namespace

GameObject* CharSimpleObjectPool::NowPart(KindType kind) {
  if (IsMultipleKind(kind)) {
    Log::Info("멀티플로 바꿔야함");
    return nullptr;
  }
  const int slot = LayerTable::Current().KindValue(kind);
  auto it = indexPartDic.find(slot);
  // An entry whose object no longer exists fails the second test, and the new object created below
  // takes over its slot.
  if (it != indexPartDic.end() && it->second) return Show(it->second);
  GameObject* part = CreateFrom(partTemplate, GetTransform(), KindName(kind));
  if (part) indexPartDic[slot] = part;
  return part;
}

GameObject* CharSimpleObjectPool::NowPartMultiple(KindType kind, const std::string& itemSeq) {
  const int slot = LayerTable::Current().KindValue(kind);
  // Indexing inserts an empty entry when the slot is new. The reference stays valid because a
  // std::map does not move its elements.
  Ref<GameObject>& container = multiContainerDic[slot];
  if (!container) {
    container = CreateFrom(containerTemplate, GetTransform(), KindName(kind));
    if (!container) {
      // Erasing the entry also ends the life of what container refers to, so nothing may use it
      // after this.
      multiContainerDic.erase(slot);
      return nullptr;
    }
    if (IsMultipleKind(kind)) {
      // The draw order is given to the container once, at creation; the parts inside it are reused
      // without setting it again.
      const OrderType order = kind == KindType::FaceAcRear ? OrderType::FaceAcRear : OrderType::FaceAcFront;
      if (auto* group = container->GetComponent<SortingGroup>()) {
        group->sortingOrder = LayerTable::Current().OrderValue(order);
      }
    }
  }
  std::map<std::string, Ref<GameObject>>* parts = nullptr;
  if (kind == KindType::FaceAcRear) parts = &FaceAcRearDic;
  if (kind == KindType::FaceAcFront) parts = &FaceAcFrontDic;
  // Only the two face kinds have a map of items, so another kind gets null here.
  if (!parts) return nullptr;

  auto it = parts->find(itemSeq);
  // Items are keyed by itemSeq, so asking twice for the same item yields one object, not two.
  if (it != parts->end() && it->second) return Show(it->second);
  GameObject* part = CreateFrom(partTemplate, container->GetTransform(), KindName(kind) + itemSeq);
  if (part) (*parts)[itemSeq] = part;
  return part;
}

void CharSimpleObjectPool::UnsetNowPart(int slot) {
  const LayerTable& table = LayerTable::Current();
  // Items are hidden one by one and their container stays active, so showing an item again only
  // needs its own object switched on.
  if (slot == table.KindValue(KindType::FaceAcFront)) {
    for (const auto& [seq, part] : FaceAcFrontDic) Hide(part);
  }
  if (slot == table.KindValue(KindType::FaceAcRear)) {
    for (const auto& [seq, part] : FaceAcRearDic) Hide(part);
  }
  auto it = indexPartDic.find(slot);
  if (it != indexPartDic.end()) Hide(it->second);
}

GameObject* CharSimpleObjectPool::CreateFrom(const std::string& prefab, Transform* parent, std::string name) {
  GameObject* created = Prefab::Instantiate(prefab, parent);
  if (!created) {
    Log::Error("CharSimpleObjectPool: template \"" + prefab + "\" could not be created");
    return nullptr;
  }
  created->SetName(std::move(name));
  created->SetActive(true);
  return created;
}

}  // namespace meow
