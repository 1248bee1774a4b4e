/*
 * Keeps the top level in step with the level list and checks what the current level requires.
 */
#include "data/CollectionSet.h"

#include "data/OwnershipRecords.h"

namespace meow {

void CollectionSet::SetColItemSeq(std::vector<UserHave> list) {
  colUHSeq = std::move(list);
  // The last valid index: three levels give 2, and an empty list gives -1, so no level passes the
  // range check.
  levelMax = static_cast<int>(colUHSeq.size()) - 1;
}

bool CollectionSet::CheckCanGetThisLevel(OwnershipRecords& owned) const {
  if (level < 0 || level > levelMax) return false;
  const auto required = requireUHSeq.find(colUHSeq[static_cast<size_t>(level)]);
  // A level without an entry requires nothing.
  if (required == requireUHSeq.end()) return true;
  for (const UserHave& item : required->second) {
    if (!owned.CheckIsHave(item.seqName, item.itemSeq)) return false;
  }
  return true;
}

}  // namespace meow
