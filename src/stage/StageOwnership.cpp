/*
 * Answers ownership questions from the XMLManager store, and says no when there is no store.
 * OwnsPlaced sends made characters to OwnsCharacter and the rest to OwnsItem.
 */
#include "stage/StageOwnership.h"

#include <string>

#include "data/FriendType.h"
#include "data/TableName.h"
#include "data/XMLManager.h"
#include "maker/VerticalViewUI.h"
#include "stage/Friend.h"

namespace meow {

bool StageOwnership::OwnsPlaced(const Friend& placed) {
  if (placed.groupSeq == static_cast<int>(FriendType::Char)) return OwnsCharacter(placed.friendSeq);
  return OwnsItem(placed.groupSeq, placed.friendSeq);
}

bool StageOwnership::OwnsItem(int groupSeq, int usedSeq) {
  // Tested before the store is fetched, so a stage without a background counts as owned even when
  // no store exists.
  if (groupSeq == static_cast<int>(FriendType::BG) && usedSeq == -1) return true;
  XMLManager* store = XMLManager::Instance();
  if (!store || !store->CheckIsHave(TableName::ObjType, std::to_string(groupSeq))) return false;
  const auto catalog = store->listAllObjDic.find(groupSeq);
  const ItemPart* item = catalog != store->listAllObjDic.end() ? catalog->second.Find(usedSeq) : nullptr;
  return item && VerticalViewUI::IsUnlocked(*item);
}

bool StageOwnership::OwnsCharacter(int wearSeq) {
  XMLManager* store = XMLManager::Instance();
  if (!store || !store->LoadOneMAIN_WEAR(std::to_string(wearSeq))) return false;
  // Read right after the load above, which has to succeed first. One null or unowned part decides
  // against the whole character.
  for (const CharPartPtr& part : store->listTmpCharPart) {
    if (!part || !store->CheckIsHave(TableName::Item, part->charPartItem.seq)) return false;
  }
  return true;
}

}  // namespace meow
