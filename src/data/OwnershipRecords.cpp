/*
 * Answers whether an item or tab belongs to the player and writes what the player gains to the
 * owned-items file. CheckIsHave first looks the item up in the catalog indexes, because some item
 * types are owned without a record of their own, and otherwise falls back to the saved records.
 * The catalog indexes must therefore be built and the owned-items file loaded before the answers
 * mean anything.
 */
#include "data/OwnershipRecords.h"

#include <string>

#include "data/ParseItemSeq.h"
#include "data/TableName.h"
#include "data/XmlValue.h"
#include "engine/base/Log.h"

namespace meow {

bool OwnershipRecords::AddUserHaveItem(std::string_view seqName, std::string_view itemSeq) {
  if (!userHaveRoot) {
    Log::Error("XMLManager: the owned-items file is not loaded");
    return false;
  }
  // The table name is about to become an attribute name, so only known names may pass.
  if (!TableName::IsValid(seqName)) {
    Log::Error("XMLManager: refused to record an item of the table \"" + std::string(seqName) + "\"");
    return false;
  }
  const std::string name(seqName);
  pugi::xml_node record = userHaveRoot.append_child("HAVE_ITEM");
  record.append_attribute("seq_name").set_value(name.c_str());
  // The code is stored under an attribute named after its table: "item_seq" with "015011" gives
  // seq_name="item_seq" item_seq="015011". SelectUserHave relies on this shape.
  record.append_attribute(name.c_str()).set_value(std::string(itemSeq).c_str());
  return SaveUserHave();
}

pugi::xpath_node_set OwnershipRecords::SelectHAVE_ITEMBySeq_name(std::string_view seqName) {
  return SelectBySeqName(userHaveRoot, "HAVE_ITEM", seqName);
}

// The records SelectHAVE_ITEMBySeq_name selects, walked without building
// the selection: the ownership test runs for every part at start-up.
pugi::xml_node OwnershipRecords::SelectUserHave(std::string_view seqName, std::string_view userSeq) {
  if (!AcceptedTableName(seqName)) return {};
  const std::string attribute(seqName);
  // With no file loaded the root is a null node, which has no children, so nothing is found. Among
  // duplicate records the first wins.
  for (pugi::xml_node record : userHaveRoot.children("HAVE_ITEM")) {
    if (seqName == record.attribute("seq_name").value() && userSeq == record.attribute(attribute.c_str()).value()) {
      return record;
    }
  }
  return {};
}

bool OwnershipRecords::IsUserHaveItem(std::string_view seqName, std::string_view itemSeq) {
  return static_cast<bool>(SelectUserHave(seqName, itemSeq));
}

// A tab that is not a cost button is open to everyone; only a cost button needs a record.
bool OwnershipRecords::OwnedTab(std::string_view seqName, std::string_view itemSeq) {
  return !IsCostOrderButton(seqName, itemSeq) || IsUserHaveItem(seqName, itemSeq);
}

// Chooses by table: tabs, character parts, placed objects, then any other name, which is judged by
// its record alone. An item absent from the catalog is logged but can still be owned through a
// record.
bool OwnershipRecords::CheckIsHave(std::string_view seqName, std::string_view itemSeq) {
  const auto notListed = [&] {
    Log::Info("아이템x 맞으면 버그 " + std::string(seqName) + " " + std::string(itemSeq));
  };
  if (seqName == TableName::Order || seqName == TableName::ObjType) return OwnedTab(seqName, itemSeq);

  if (seqName == TableName::Item) {
    const std::string group = ParseItemSeq::SplitItemSeq1(itemSeq);
    const auto groupCode = XmlValue::ParseInt(group);
    const auto spriteNum = XmlValue::ParseInt(ParseItemSeq::SplitItemSeq2(itemSeq));
    const CharPartPtr* part = nullptr;
    // "015011" is looked up as group 15, sprite number 11. If either half is not a number, the
    // part counts as not found.
    if (groupCode && spriteNum) {
      auto entry = listAllPartDic.find(*groupCode);
      if (entry != listAllPartDic.end()) part = entry->second.Find(*spriteNum);
    }
    if (!part) {
      Log::Error("아이템을 찾지 못함 " + std::string(seqName) + " " + std::string(itemSeq));
      notListed();
    } else if ((*part)->itemType == 0) {
      // A part of type 0 comes with its tab. If the tab is still locked, a record for the part
      // itself can open it.
      if (OwnedTab(TableName::Order, group)) return true;
    } else if ((*part)->itemType == 5) {
      // Type 5 is owned once all three pieces are recorded. CheckAdCount calls back into
      // CheckIsHave with a suffixed table name, which no longer equals this one, so this branch is
      // not entered again.
      if (CheckAdCount(seqName, itemSeq) == 3) return true;
    }
    return IsUserHaveItem(seqName, itemSeq);
  }

  if (const auto k = TableName::FriendTypeOf(seqName)) {
    const ItemPart* found = nullptr;
    auto keys = listAllObjKeysDic.find(*k);
    auto items = listAllObjDic.find(*k);
    if (keys != listAllObjKeysDic.end() && items != listAllObjDic.end()) {
      // The index is keyed by number while the caller passes the sprite key, so the items are
      // searched one by one.
      for (int number : keys->second) {
        const ItemPart* item = items->second.Find(number);
        if (item && item->typeSeq == itemSeq) {
          found = item;
          break;
        }
      }
    }
    if (!found) {
      // The tab code of an object is its kind number as plain text, so kind 2 asks for tab "2",
      // without zero padding.
      notListed();
    } else if (found->itemType == 0 && OwnedTab(TableName::ObjType, std::to_string(*k))) {
      return true;
    }
    return IsUserHaveItem(seqName, itemSeq);
  }

  notListed();
  return IsUserHaveItem(seqName, itemSeq);
}

// Gives 0 to 3, one for each owned piece; the pieces are looked up under the table name plus
// "_piece1" to "_piece3".
int OwnershipRecords::CheckAdCount(std::string_view seqName, std::string_view itemSeq) {
  int count = 0;
  for (int n = 1; n <= 3; ++n) {
    if (CheckIsHave(std::string(seqName) + "_piece" + std::to_string(n), itemSeq)) ++count;
  }
  return count;
}

// False can mean a stored false or a value that is missing or unreadable; only the log tells them
// apart. A null root or element passes through as an empty attribute.
bool OwnershipRecords::ReadFlag(const char* element, const char* attribute) {
  pugi::xml_attribute flag = userHaveRoot.child(element).attribute(attribute);
  const auto value = XmlValue::ParseBool(flag.value());
  if (!flag || !value) {
    Log::Error(std::string("XMLManager: the owned-items file has no readable ") + element + " " + attribute);
    return false;
  }
  return *value;
}

bool OwnershipRecords::WriteFlag(const char* element, const char* attribute, bool value) {
  pugi::xml_node node = userHaveRoot.child(element);
  // A missing element is refused, not created, so the file must already contain it.
  if (!node) {
    Log::Error(std::string("XMLManager: the owned-items file has no ") + element);
    return false;
  }
  AttributeOrAppend(node, attribute).set_value(XmlValue::BoolText(value));
  return SaveUserHave();
}

bool OwnershipRecords::LoadUserHave_RmAD() { return ReadFlag("AD", "rm_ad"); }
bool OwnershipRecords::LoadUserHave_RmWaterMark() { return ReadFlag("WATER_MARK", "rm_water_mark"); }
bool OwnershipRecords::SaveUserHave_RmAD(bool rmAD) { return WriteFlag("AD", "rm_ad", rmAD); }
bool OwnershipRecords::SaveUserHave_RmWaterMark(bool rmWaterMark) {
  return WriteFlag("WATER_MARK", "rm_water_mark", rmWaterMark);
}

}  // namespace meow
