#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "data/CollectionSet.h"
#include "data/UserHave.h"

namespace meow {

// The collections of the player, loaded at start-up, and their clearing test.
class CollectionSeed {
 public:
  CollectionSeed() = delete;

  // Only collections numbered below this are live.
  static constexpr int collectionLimit = 1;

  static inline std::map<int, CollectionSet> collectionSetsDic;
  static inline std::map<int, std::vector<UserHave>> colItemSetUH;
  static inline int nowStage = 0;

  static void Init();
  // Adds the item groups of the collections; groups already present stay.
  static void InitItemSet();
  // The set is live and its current level can be cleared; writes nothing.
  static bool CheckAndSaveOneIsClear(const CollectionSet& set);
  static bool CheckAndSaveAllIsClear();
  // A part the browser leaves out: the reward of a live collection that the
  // player does not own yet under "item_seq".
  static bool IsHiddenReward(std::string_view itemSeq);
};

}  // namespace meow
