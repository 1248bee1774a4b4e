#pragma once

#include <map>
#include <vector>

#include "data/UserHave.h"

namespace meow {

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
};

}  // namespace meow
