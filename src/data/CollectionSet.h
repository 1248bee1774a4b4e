#pragma once

#include <map>
#include <vector>

#include "data/UserHave.h"

namespace meow {

class OwnershipRecords;

// A collection: its catalog levels and reward with the player's progress.
struct CollectionSet {
  int collectionSeq = 0;
  bool isOn = false;
  bool isClear = false;
  int level = 0;
  int levelMax = -1;
  std::vector<UserHave> colUHSeq;  // one per level, in order
  std::map<UserHave, std::vector<UserHave>> requireUHSeq;
  UserHave rewardSeq;

  int Level() const { return level; }
  void SetColItemSeq(std::vector<UserHave> list);
  void SetRewardSeq(UserHave item) { rewardSeq = std::move(item); }
  void SetReqItemSeq(std::map<UserHave, std::vector<UserHave>> map) { requireUHSeq = std::move(map); }

  // The current level can be cleared: it exists and the player owns every
  // item it requires. A negative level (a damaged record) never clears.
  bool CheckCanGetThisLevel(OwnershipRecords& owned) const;
};

}  // namespace meow
