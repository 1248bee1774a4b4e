/*
 * Builds the three collection sets on the first call and returns the same array afterwards; each
 * pair is a table name and an item code.
 */
#include "data/ObjectInfo.h"

namespace meow {

const std::array<std::vector<ObjectInfo::ItemPair>, 3>& ObjectInfo::AllItemSet() {
  static const std::array<std::vector<ItemPair>, 3> sets = {
      std::vector<ItemPair>{{"object1_seq", "Obj1_2"}, {"object1_seq", "Obj1_4"}},
      std::vector<ItemPair>{{"eyes_seq", "017"}, {"item_seq", "015011"}, {"item_seq", "016102"}, {"item_seq", "024020"}},
      std::vector<ItemPair>{{"item_seq", "012002"}, {"item_seq", "027112"}},
  };
  return sets;
}

}  // namespace meow
