/*
 * Keeps the made characters, stored as WEAR records with PART children in group 0 of the MAIN
 * stage. The record numbered -1 is the working copy: parts are added to and removed from it, and
 * SaveMakedWEAR copies it into a numbered record. Loading goes the other way, turning PART codes
 * into part objects through the catalog and filling shared lists that each load clears first.
 * Edits change the XML tree and then call SaveData, whose result decides what they return, so
 * AddOnePart, which does not save, needs a caller that does.
 */
#include "data/WearRecords.h"

#include <algorithm>

#include "data/LayerTable.h"
#include "data/XmlValue.h"
#include "engine/base/Log.h"
#include "engine/platform/Utf8.h"

namespace meow {
namespace {

// Number of the working record. Being below zero it stays out of the way of saved characters,
// which are numbered from 0. It is compared as text, so the file has to spell it exactly like
// this.
constexpr const char* kMaking = "-1";

}  // namespace

pugi::xml_node WearRecords::SelectGroup(pugi::xml_node targetParentNode, const SeqKey& groupSeq) {
  return SelectNode(targetParentNode, "ITEM_GROUP", "group_seq", groupSeq);
}

pugi::xml_node WearRecords::SelectWear(pugi::xml_node targetParentNode, const SeqKey& wearSeq) {
  return SelectNode(targetParentNode, "WEAR", "wear_seq", wearSeq);
}

// A missing group is logged and comes back as an empty node; callers that would edit the group
// test for that.
pugi::xml_node WearRecords::MainGroup(int groupSeq) {
  pugi::xml_node group = SelectGroup(nodeMAIN, groupSeq);
  if (!group) Log::Error("XMLManager: MAIN has no ITEM_GROUP " + std::to_string(groupSeq));
  return group;
}

// Looked up afresh on each call, because SetMakedWEAR and RestoreMaking remove the record and put
// in a new one, which would leave a kept handle dangling.
pugi::xml_node WearRecords::MakingRecord() { return SelectWear(MainGroup(0), kMaking); }

bool WearRecords::IsOneMAINWEARByWearSeq(const SeqKey& wearSeq) {
  return static_cast<bool>(SelectWear(MainGroup(0), wearSeq));
}

// Gives an empty string when the record or its name attribute is missing; just the missing record
// is logged.
std::string WearRecords::LoadMAIN_WEARname(const SeqKey& wearSeq) {
  pugi::xml_node wear = SelectWear(MainGroup(0), wearSeq);
  if (!wear) Log::Error("XMLManager: no wear record " + wearSeq.Text());
  return wear.attribute("wear_name").value();
}

// Appends to `parts` without clearing it. The first part that is not in the catalog or cannot be
// built ends the reading with false, and the parts read before it stay in the vector.
bool WearRecords::ReadWearParts(pugi::xml_node wear, std::vector<CharPartPtr>& parts) {
  for (pugi::xml_node part : wear.children()) {
    // Skips comments and stray text between the parts.
    if (part.type() != pugi::node_element) continue;
    auto item = allPartItemDic.find(part.attribute("item_seq").value());
    if (item == allPartItemDic.end()) {
      Log::Error(std::string("XMLManager: wear record part ") + part.attribute("item_seq").value() +
                 " is not in the catalog");
      return false;
    }
    CharPartPtr built = UsePart(item->second);
    if (!built) return false;
    parts.push_back(std::move(built));
  }
  return true;
}

// One bad record does not fail the load: the result is false only when the group itself is
// missing.
bool WearRecords::LoadAllMAIN_WEAR() {
  listAllMainWEAR.clear();
  pugi::xml_node group = MainGroup(0);
  if (!group) return false;
  for (const pugi::xpath_node& selected : group.select_nodes("WEAR")) {
    pugi::xml_node wear = selected.node();
    const std::string_view seq = wear.attribute("wear_seq").value();
    // The working record is not a finished character and is kept out of the list.
    if (seq == kMaking) continue;
    const auto number = XmlValue::ParseInt(seq);
    // A fresh vector for each record, so the parts of one that fails halfway are dropped with it.
    std::vector<CharPartPtr> parts;
    if (!number || !ReadWearParts(wear, parts)) {
      // Left in the file and out of the list; the others still show.
      Log::Error("XMLManager: wear record \"" + std::string(seq) + "\" cannot be read; skipped");
      continue;
    }
    // If two records carry the same number, the later one in the file wins.
    listAllMainWEAR[*number] = std::move(parts);
  }
  return true;
}

// Check the result before using listTmpCharPart: after a bad part it still holds the parts read
// before that one.
bool WearRecords::LoadOneMAIN_WEAR(const SeqKey& wearSeq) {
  listTmpCharPart.clear();
  pugi::xml_node wear = SelectWear(MainGroup(0), wearSeq);
  if (!wear) {
    Log::Error("XMLManager: no wear record " + wearSeq.Text());
    return false;
  }
  return ReadWearParts(wear, listTmpCharPart);
}

// Fills the list for the making screen from any record, the working one included. Stops at the
// first part that cannot be built, leaving the earlier ones in the list.
bool WearRecords::SetModifyWEAR(const SeqKey& wearSeq) {
  listMakingPARTInit.clear();
  pugi::xml_node wear = SelectWear(MainGroup(0), wearSeq);
  if (!wear) {
    Log::Error("XMLManager: no wear record " + wearSeq.Text());
    return false;
  }
  for (pugi::xml_node part : wear.children()) {
    if (part.type() != pugi::node_element) continue;
    CharPartPtr built = UsePartByItemSeq(part.attribute("item_seq").value());
    if (!built) return false;
    listMakingPARTInit.push_back(std::move(built));
  }
  return true;
}

// Starts a new character: the working record is replaced by the five default parts, and
// listMakingPARTInit is filled to match. The list is filled even when saving fails, so false
// speaks of the file, not of the list.
bool WearRecords::SetMakedWEAR() {
  listMakingPARTInit.clear();
  pugi::xml_node group = MainGroup(0);
  if (!group) return false;
  // The old record has to go first; otherwise AddOnePart would find it and add the defaults behind
  // its existing parts.
  if (pugi::xml_node making = SelectWear(group, kMaking)) group.remove_child(making);
  const LayerTable& table = LayerTable::Current();
  struct Default {
    const std::string& code;
    KindType kind;
    OrderType order;
  };
  // The row order is also the order of the PART elements and of the list.
  const Default defaults[] = {
      {table.headInitSeq, KindType::CatHead, OrderType::CatHead},
      {table.upperInitSeq, KindType::CatUpper, OrderType::CatUpper},
      {table.lowerInitSeq, KindType::CatLower, OrderType::CatLower},
      {table.tailInitSeq, KindType::CatTail, OrderType::CatTail},
      {table.footInitSeq, KindType::Foot, OrderType::Foot},
  };
  // The five parts go in with one save: the record is written once, whole.
  bool added = true;
  // The first call creates the record and the next four find it. After a refusal the remaining
  // calls are skipped, and so is the save.
  for (const Default& part : defaults) added = added && AddOnePart(group, kMaking, part.code, "");
  const bool saved = added && SaveData();
  for (const Default& part : defaults) {
    float x = 0, y = 0;
    // A default part without a position row is logged and placed at 0, 0 instead of being left
    // out.
    auto pos = allPartPosDic.find(part.code);
    if (pos != allPartPosDic.end()) {
      x = static_cast<float>(pos->second.x);
      y = static_cast<float>(pos->second.y);
    } else {
      Log::Error("XMLManager: default part " + part.code + " has no position row");
    }
    listMakingPARTInit.push_back(
        std::make_shared<CharPart>(CharPartItem(part.code, 100, part.kind, part.order), nullptr, 0, 0, x, y));
  }
  return saved;
}

// Stores the working record together with the number of siblings before it, so that RestoreMaking
// can put it back in the same spot: with three nodes ahead of it, `place` is 3. Without a working
// record the snapshot holds no WEAR, and RestoreMaking refuses it.
std::string WearRecords::MakingSnapshot() {
  pugi::xml_document copy;
  pugi::xml_node kept = copy.append_child("MAKING");
  int place = 0;
  pugi::xml_node group = MainGroup(0);
  for (pugi::xml_node child : group.children()) {
    if (child == MakingRecord()) {
      kept.append_attribute("place").set_value(place);
      kept.append_copy(child);
      break;
    }
    ++place;
  }
  return CompactText(copy);
}

// Everything is checked before the tree is touched, so a refused snapshot leaves the present
// record as it was.
bool WearRecords::RestoreMaking(std::string_view snapshot) {
  pugi::xml_document copy;
  pugi::xml_node group = MainGroup(0);
  const bool parsed = copy.load_buffer(snapshot.data(), snapshot.size());
  const pugi::xml_node kept = copy.child("MAKING");
  const pugi::xml_node wear = kept.child("WEAR");
  const auto place = XmlValue::ParseInt(kept.attribute("place").value());
  bool known = parsed && group && wear && place && *place >= 0 &&
               std::string_view(wear.attribute("wear_seq").value()) == kMaking;
  // A single part code outside the catalog rules out the whole snapshot, since the record could
  // not be loaded afterwards.
  for (pugi::xml_node part : wear.children("PART")) {
    known = known && allPartItemDic.contains(part.attribute("item_seq").value());
  }
  if (!known) {
    Log::Error("XMLManager: a making snapshot cannot be used; the making record is kept");
    return false;
  }
  // Removed before counting, because `place` counts only the other nodes. For A, making, B it is
  // 1: with the old record gone, one step from A reaches B, and the copy goes in before B.
  if (pugi::xml_node making = MakingRecord()) group.remove_child(making);
  pugi::xml_node before = group.first_child();
  for (int n = 0; n < *place && before; ++n) before = before.next_sibling();
  // Running out of siblings means the record was last, or the group has become shorter; it then
  // goes at the end.
  if (before) group.insert_copy_before(wear, before);
  else group.append_copy(wear);
  const bool saved = SaveData();
  // Reloads the list even when the save failed, so that it matches the tree in memory.
  SetModifyWEAR(kMaking);
  return saved;
}

bool WearRecords::CreateOnePartXML(pugi::xml_node parentGROUP, const SeqKey& wearSeq, std::string_view itemSeq,
                                   std::string_view wearName) {
  return AddOnePart(parentGROUP, wearSeq, itemSeq, wearName) && SaveData();
}

// Changes the tree without saving, which lets SetMakedWEAR add several parts with one save.
// `wearName` counts only when the record is created here; an existing record keeps its name.
bool WearRecords::AddOnePart(pugi::xml_node parentGROUP, const SeqKey& wearSeq, std::string_view itemSeq,
                             std::string_view wearName) {
  // Refusing a number that is not a decimal integer keeps unusable wear_seq values from being
  // written.
  if (!parentGROUP || !XmlValue::IsDecimalInteger(wearSeq.Text())) {
    Log::Error("XMLManager: cannot add a part to wear record " + wearSeq.Text());
    return false;
  }
  pugi::xml_node wear = SelectWear(parentGROUP, wearSeq);
  if (!wear) {
    wear = parentGROUP.append_child("WEAR");
    wear.append_attribute("wear_seq").set_value(wearSeq.Text().c_str());
    wear.append_attribute("wear_name").set_value(std::string(wearName).c_str());
  }
  wear.append_child("PART").append_attribute("item_seq").set_value(std::string(itemSeq).c_str());
  return true;
}

bool WearRecords::CreateOnePartMain_Negative(std::string_view itemSeq) {
  newTmpPart.reset();
  return CreateOnePartXML(MainGroup(0), kMaking, itemSeq, "");
}

// Removes each part of the kind, not just the first. Parts whose code is not in the catalog have
// no known kind and stay. Saves even when nothing matched.
bool WearRecords::RemovePartByPartKind(KindType partKind) {
  pugi::xml_node making = MakingRecord();
  if (!making) {
    Log::Error("XMLManager: there is no making record");
    return false;
  }
  // Collected first and removed afterwards, because removing a node during the loop would break
  // the iteration.
  std::vector<pugi::xml_node> doomed;
  for (pugi::xml_node part : making.children("PART")) {
    auto item = allPartItemDic.find(part.attribute("item_seq").value());
    if (item != allPartItemDic.end() && item->second.kind == partKind) doomed.push_back(part);
  }
  for (pugi::xml_node part : doomed) making.remove_child(part);
  return SaveData();
}

// Without a working record there are no children to visit, so the answer is false.
bool WearRecords::isPartByPartKind(KindType kindType) {
  for (pugi::xml_node part : MakingRecord().children("PART")) {
    auto item = allPartItemDic.find(part.attribute("item_seq").value());
    if (item != allPartItemDic.end() && item->second.kind == kindType) return true;
  }
  return false;
}

// Returns the number of the record written: `modifyNum` when an existing character is overwritten,
// otherwise a new number. Nothing is returned when there is no working record or the save fails.
// The working record itself stays in place.
std::optional<int> WearRecords::SaveMakedWEAR(bool inModify, int modifyNum) {
  pugi::xml_node group = MainGroup(0);
  pugi::xml_node making = SelectWear(group, kMaking);
  if (!making) {
    Log::Error("XMLManager: there is no making record to save");
    return std::nullopt;
  }
  if (inModify) {
    if (!LoadseqWEARToWEARNegative(kMaking, modifyNum)) return std::nullopt;
    return modifyNum;
  }
  // Starting from -1 makes the first saved character 0. Gaps are not reused: records -1, 0 and 4
  // give 5. Numbers that do not parse are passed over.
  int n = -1;
  for (pugi::xml_node wear : group.children("WEAR")) {
    if (const auto seq = XmlValue::ParseInt(wear.attribute("wear_seq").value())) n = std::max(n, *seq);
  }
  pugi::xml_node saved = group.append_child("WEAR");
  saved.append_attribute("wear_seq").set_value(n + 1);
  saved.append_attribute("wear_name").set_value("kitty");
  for (pugi::xml_node part : making.children()) saved.append_copy(part);
  if (!SaveData()) return std::nullopt;
  return n + 1;
}

// Replaces the target's children but not its attributes, so the target keeps its own number and
// name.
bool WearRecords::LoadseqWEARToWEARNegative(const SeqKey& fromWearSeq, const SeqKey& toWearSeq) {
  pugi::xml_node group = MainGroup(0);
  pugi::xml_node from = SelectWear(group, fromWearSeq);
  pugi::xml_node to = SelectWear(group, toWearSeq);
  if (!from || !to) {
    Log::Error("XMLManager: cannot copy wear record " + fromWearSeq.Text() + " to " + toWearSeq.Text());
    return false;
  }
  // The parts go through a separate document because both keys may name the same record; emptying
  // the target would then destroy the source before it was copied.
  pugi::xml_document copy;
  for (pugi::xml_node part : from.children()) copy.append_copy(part);
  while (pugi::xml_node child = to.first_child()) to.remove_child(child);
  for (pugi::xml_node part : copy.children()) to.append_copy(part);
  return SaveData();
}

bool WearRecords::SaveMAIN_WEARname(std::string_view name, const SeqKey& wearSeq) {
  pugi::xml_node wear = SelectWear(MainGroup(0), wearSeq);
  if (!wear) {
    Log::Error("XMLManager: no wear record " + wearSeq.Text() + " to rename");
    return false;
  }
  // The stored name is cut to kMaxNameLength, so it can be shorter than the one passed in.
  AttributeOrAppend(wear, "wear_name").set_value(Utf8::Truncate(name, kMaxNameLength).c_str());
  return SaveData();
}

// Works on any MAIN group, not just group 0. A record that is not there is no error: the file is
// still saved, and the result tells only whether that worked.
bool WearRecords::RemoveOneMAIN_GROUP_WEAR(const SeqKey& groupSeq, const SeqKey& wearSeq) {
  pugi::xml_node group = SelectGroup(nodeMAIN, groupSeq);
  if (pugi::xml_node wear = SelectWear(group, wearSeq)) group.remove_child(wear);
  return SaveData();
}

}  // namespace meow
