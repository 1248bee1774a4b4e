/*
 * Loads the collections and item groups into shared static maps and answers questions about
 * clearing and hidden rewards from them. Init must run first: with empty maps nothing counts as
 * clearable or hidden.
 */
#include "game/CollectionSeed.h"

#include <string>

#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Preferences.h"

namespace meow {

void CollectionSeed::Init() {
  nowStage = Preferences::GetInt(std::string(StringInfo::preferenceKeyList[5]));
  XMLManager* xml = XMLManager::Instance();
  // Replaced on each Init, and left empty when there is no XMLManager.
  collectionSetsDic = xml ? xml->LoadAllCollections() : std::map<int, CollectionSet>{};
  InitItemSet();
}

void CollectionSeed::InitItemSet() {
  const auto& sets = ObjectInfo::AllItemSet();
  for (size_t group = 0; group < sets.size(); ++group) {
    std::vector<UserHave> items;
    for (const auto& [seqName, itemSeq] : sets[group]) items.push_back({std::string(seqName), std::string(itemSeq)});
    // The group's index is its key; try_emplace leaves an existing group untouched, so repeated
    // calls are harmless.
    colItemSetUH.try_emplace(static_cast<int>(group), std::move(items));
  }
}

bool CollectionSeed::CheckAndSaveOneIsClear(const CollectionSet& set) {
  XMLManager* xml = XMLManager::Instance();
  return xml && set.collectionSeq < collectionLimit && set.CheckCanGetThisLevel(*xml);
}

bool CollectionSeed::CheckAndSaveAllIsClear() {
  // Looks at collection 0 alone, which is the only non-negative number below collectionLimit.
  const auto first = collectionSetsDic.find(0);
  return first != collectionSetsDic.end() && CheckAndSaveOneIsClear(first->second);
}

bool CollectionSeed::IsHiddenReward(std::string_view itemSeq) {
  for (int number = 0; number < collectionLimit; ++number) {
    const auto set = collectionSetsDic.find(number);
    if (set == collectionSetsDic.end() || set->second.rewardSeq.itemSeq != itemSeq) continue;
    XMLManager* xml = XMLManager::Instance();
    // The first live collection with this reward decides; without an XMLManager the part counts as
    // not owned and is hidden.
    return !(xml && xml->CheckIsHave("item_seq", itemSeq));
  }
  return false;
}

}  // namespace meow
