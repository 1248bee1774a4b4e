/*
 * Edits the stage, its bubble texts and its saved slots directly in the XML tree, under nodeMAIN
 * and nodeALL_SLOT. Most changes find a node, alter it and end in SaveData, whose result they
 * return. The loading methods instead fill member lists, which the next load of the same kind
 * clears, so results must be used before then. Whole stages travel as snapshot text: StageSnapshot
 * writes it, RestoreStage puts it back, and RestorePlacements is the shorter way when one record
 * only moved. LoadPictureStage first fits a picture's characters in with the made ones and then
 * hands over to RestoreStage.
 */
#include "data/StageRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "data/FriendType.h"
#include "data/StageChanges.h"
#include "data/XmlValue.h"
#include "engine/base/Log.h"
#include "engine/platform/Utf8.h"

namespace meow {
namespace {

// Group numbers start at 0 and end at Text, so the count is one more than the last. The loops over
// stage groups below ask for every number in that range.
constexpr int kStageGroups = static_cast<int>(FriendType::Text) + 1;

// The names SetSomeMAINGROUPTrByTrSeq accepts. A misspelt name is refused there instead of ending
// up as a stray attribute in the file.
constexpr std::array<std::string_view, 7> kTrAttributes = {"tr_seq", "used_seq",  "position_x", "position_y",
                                                           "scale",  "tr_order", "is_reversed"};

// Non-finite floats would be written as text no reader accepts.
bool Finite(const CharTr& tr) {
  return std::isfinite(tr.position.x) && std::isfinite(tr.position.y) && std::isfinite(tr.scale);
}

void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
  XmlDocuments::AttributeOrAppend(node, name).set_value(value.c_str());
}

// A transform record as the stage uses it; nothing when a value cannot be read.
std::optional<CharTr> ReadTr(pugi::xml_node tr) {
  const auto x = XmlValue::ParseFloat(tr.attribute("position_x").value());
  const auto y = XmlValue::ParseFloat(tr.attribute("position_y").value());
  const auto scale = XmlValue::ParseFloat(tr.attribute("scale").value());
  const auto order = XmlValue::ParseInt(tr.attribute("tr_order").value());
  const auto reversed = XmlValue::ParseBool(tr.attribute("is_reversed").value());
  // Only these five values decide whether a record is readable. The tr_seq and used_seq texts are
  // passed on without being parsed, and z is fixed at 0.
  if (!x || !y || !scale || !order || !reversed) return std::nullopt;
  return CharTr(tr.attribute("tr_seq").value(), tr.attribute("used_seq").value(), Vec3(*x, *y, 0), *scale, *order,
                *reversed);
}

}  // namespace

// A missing group gives a null node, whose child is null too, so one test covers both a missing
// group and a missing list. Callers get the null node and need not log it again.
pugi::xml_node StageRecords::TrList(pugi::xml_node stage, const SeqKey& groupSeq) {
  pugi::xml_node list = SelectGroup(stage, groupSeq).child("TR_CHAR");
  if (!list) Log::Error("XMLManager: stage group " + groupSeq.Text() + " has no TR_CHAR");
  return list;
}

// The list is cleared before anything can fail, so a false result leaves it empty rather than
// holding another group's records. False means there was no list; true can still mean that some
// records were skipped.
bool StageRecords::ReadTrList(pugi::xml_node list) {
  listMAIN_ObjTr.clear();
  if (!list) return false;
  for (pugi::xml_node tr : list.children()) {
    if (tr.type() != pugi::node_element) continue;
    std::optional<CharTr> record = ReadTr(tr);
    if (!record) {
      // Left in the file and out of the list; the rest of the group still loads.
      Log::Error(std::string("XMLManager: transform record ") + tr.attribute("tr_seq").value() +
                 " cannot be read; skipped");
      continue;
    }
    listMAIN_ObjTr.push_back(std::move(*record));
  }
  return true;
}

bool StageRecords::LoadAllMAINGROUPTr(const SeqKey& groupSeq) { return ReadTrList(TrList(nodeMAIN, groupSeq)); }

pugi::xml_node StageRecords::SelectOneMAINGTOUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq) {
  return SelectNode(TrList(nodeMAIN, groupSeq), "TR", "tr_seq", trSeq);
}

bool StageRecords::IsOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq) {
  return static_cast<bool>(SelectOneMAINGTOUPTrByTrSeq(groupSeq, trSeq));
}

// The stored numbers are the trSeq and useqSeq arguments, whatever numbers charTr carries. The
// finite check comes before the append, so a refused record leaves the tree untouched.
bool StageRecords::CreateOneMAINGROUPTr(const SeqKey& groupSeq, const SeqKey& trSeq, const SeqKey& useqSeq,
                                        const CharTr& charTr) {
  pugi::xml_node list = TrList(nodeMAIN, groupSeq);
  if (!list) return false;
  if (!Finite(charTr)) {
    Log::Error("XMLManager: transform record " + trSeq.Text() + " has a non-finite value; not stored");
    return false;
  }
  pugi::xml_node tr = list.append_child("TR");
  tr.append_attribute("tr_seq").set_value(trSeq.Text().c_str());
  tr.append_attribute("used_seq").set_value(useqSeq.Text().c_str());
  tr.append_attribute("position_x").set_value(XmlValue::FloatText(charTr.position.x).c_str());
  tr.append_attribute("position_y").set_value(XmlValue::FloatText(charTr.position.y).c_str());
  tr.append_attribute("scale").set_value(XmlValue::FloatText(charTr.scale).c_str());
  tr.append_attribute("tr_order").set_value(charTr.order);
  tr.append_attribute("is_reversed").set_value(XmlValue::BoolText(charTr.isReversed));
  return SaveData();
}

// The typed overloads below turn their value into text and end up here, so the name check, the
// lookup and the save are found in one place, SetSomeMAINGROUPTrByTrSeq.
bool StageRecords::SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att,
                                            std::string_view value) {
  return SetSomeMAINGROUPTrByTrSeq(groupSeq, trSeq, {{att, std::string(value)}});
}

// Stores several attributes of one record with a single save. The values themselves are taken as
// they are; only the names are checked.
bool StageRecords::SetSomeMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq,
                                             const std::vector<std::pair<std::string_view, std::string>>& values,
                                             SaveMode mode) {
  // All names are checked before the first value is written. With position_x and an unknown name
  // in one call, position_x is not changed either.
  for (const auto& [att, value] : values) {
    if (std::find(kTrAttributes.begin(), kTrAttributes.end(), att) == kTrAttributes.end()) {
      Log::Error("XMLManager: \"" + std::string(att) + "\" is not a transform attribute");
      return false;
    }
  }
  pugi::xml_node tr = SelectOneMAINGTOUPTrByTrSeq(groupSeq, trSeq);
  if (!tr) {
    Log::Error("XMLManager: no transform record " + trSeq.Text() + " in group " + groupSeq.Text());
    return false;
  }
  for (const auto& [att, value] : values) SetAttribute(tr, std::string(att).c_str(), value);
  return SaveData(mode);
}

// Needed for string literals: without this overload a const char* would pick the bool one, since
// pointer to bool is a standard conversion and wins over the conversion to string_view.
bool StageRecords::SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att,
                                            const char* value) {
  return SetOneMAINGROUPTrByTrSeq(groupSeq, trSeq, att, std::string_view(value));
}

bool StageRecords::SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att,
                                            const std::string& value) {
  return SetOneMAINGROUPTrByTrSeq(groupSeq, trSeq, att, std::string_view(value));
}

bool StageRecords::SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att,
                                            float value) {
  if (!std::isfinite(value)) {
    Log::Error("XMLManager: non-finite " + std::string(att) + " for transform record " + trSeq.Text() + "; not stored");
    return false;
  }
  return SetOneMAINGROUPTrByTrSeq(groupSeq, trSeq, att, std::string_view(XmlValue::FloatText(value)));
}

bool StageRecords::SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att,
                                            int value) {
  // The view looks into a temporary string, which lives until the end of this full expression and
  // so outlasts the call.
  return SetOneMAINGROUPTrByTrSeq(groupSeq, trSeq, att, std::string_view(std::to_string(value)));
}

bool StageRecords::SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att,
                                            bool value) {
  return SetOneMAINGROUPTrByTrSeq(groupSeq, trSeq, att, std::string_view(XmlValue::BoolText(value)));
}

// In group 5 a record has a bubble text that belongs to it, and that goes first. If its removal
// fails, the transform record stays. A record that is not there is no failure: the result is then
// that of the save.
bool StageRecords::RemoveOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq) {
  if (XmlValue::ParseInt(groupSeq.Text()) == 5) {
    // Copied into a string because the bubble removal below saves, after which text inside the old
    // nodes can no longer be relied on. A missing record gives an empty string and skips that
    // step.
    const std::string usedSeq = SelectOneMAINGTOUPTrByTrSeq(groupSeq, trSeq).attribute("used_seq").value();
    if (!usedSeq.empty() && !RemoveOneMAIN_GROUP_Bubble(5, usedSeq, trSeq)) return false;
  }
  // Looked up again: a save renews the document's nodes.
  if (pugi::xml_node tr = SelectOneMAINGTOUPTrByTrSeq(groupSeq, trSeq)) tr.parent().remove_child(tr);
  return SaveData();
}

// Collects in listTmpTrSeq the numbers of all records that use usedSeq. The comparison is by text,
// so "07" does not match "7". A matching record with an unreadable number stops the search with
// false, and the numbers found before it stay in the list.
bool StageRecords::SelectSomeMAINGROUPTrByUsedSeq(const SeqKey& groupSeq, std::string_view usedSeq) {
  listTmpTrSeq.clear();
  pugi::xml_node list = TrList(nodeMAIN, groupSeq);
  if (!list) return false;
  for (const pugi::xpath_node& selected : list.select_nodes("TR")) {
    pugi::xml_node tr = selected.node();
    if (usedSeq != tr.attribute("used_seq").value()) continue;
    const auto seq = XmlValue::ParseInt(tr.attribute("tr_seq").value());
    if (!seq) {
      Log::Error(std::string("XMLManager: transform number \"") + tr.attribute("tr_seq").value() + "\" is not a number");
      return false;
    }
    listTmpTrSeq.push_back(*seq);
  }
  return true;
}

bool StageRecords::RemoveAllMAINGROUPTr(const SeqKey& groupSeq) {
  pugi::xml_node list = TrList(nodeMAIN, groupSeq);
  if (!list) return false;
  while (pugi::xml_node child = list.first_child()) list.remove_child(child);
  // The texts of group 5 belong to the records just removed. RemoveAllMAIN_BUBBLE does not save,
  // so the one save below covers both removals.
  if (XmlValue::ParseInt(groupSeq.Text()) == 5) RemoveAllMAIN_BUBBLE();
  return SaveData();
}

// Texts are grouped by bubble style: one BUBBLE_ITEM for each bubbleSeq, with a TEXT for each
// transform record that uses it. The style's element is made when its first text arrives, and
// later texts join it.
bool StageRecords::CreateOneBubbleMAIN(const SeqKey& bubbleSeq, const SeqKey& trSeq, std::string_view text) {
  pugi::xml_node group = MainGroup(5);
  if (!group || !XmlValue::IsDecimalInteger(bubbleSeq.Text())) return false;
  pugi::xml_node bubble = SelectNode(group, "BUBBLE_ITEM", "bubble_seq", bubbleSeq);
  if (!bubble) {
    bubble = group.append_child("BUBBLE_ITEM");
    bubble.append_attribute("bubble_seq").set_value(bubbleSeq.Text().c_str());
  }
  pugi::xml_node record = bubble.append_child("TEXT");
  record.append_attribute("tr_seq").set_value(trSeq.Text().c_str());
  record.append_attribute("text").set_value(std::string(text).c_str());
  record.append_attribute("font_color").set_value("0");
  record.append_attribute("font_size").set_value("0");
  return SaveData();
}

// Fills dicTmpBubble with the style's texts, keyed by transform number. An unknown style has no
// children to read, so it gives an empty map and true. An unreadable or repeated text gives false
// and leaves the entries read before it.
bool StageRecords::LoadOneMAIN_BUBBLE(const SeqKey& bubbleSeq) {
  dicTmpBubble.clear();
  pugi::xml_node bubble = SelectNode(MainGroup(5), "BUBBLE_ITEM", "bubble_seq", bubbleSeq);
  for (pugi::xml_node record : bubble.children()) {
    if (record.type() != pugi::node_element) continue;
    const std::string trSeq = record.attribute("tr_seq").value();
    const auto color = XmlValue::ParseInt(record.attribute("font_color").value());
    const auto size = XmlValue::ParseInt(record.attribute("font_size").value());
    if (!color || !size) {
      Log::Error("XMLManager: bubble text " + trSeq + " cannot be read");
      return false;
    }
    BubbleText text(bubbleSeq.Text(), trSeq, record.attribute("text").value(), *color, *size);
    if (!dicTmpBubble.emplace(trSeq, std::move(text)).second) {
      Log::Error("XMLManager: bubble style " + bubbleSeq.Text() + " repeats the text of " + trSeq);
      return false;
    }
  }
  return true;
}

// Only updates a text that CreateOneBubbleMAIN has made; a missing one is an error and is not
// created here. Both numbers are needed to find it, the style first and then the transform record
// within it.
bool StageRecords::SaveOneMAIN_BUBBLE(const BubbleText& bubbleText, SaveMode mode) {
  pugi::xml_node bubble = SelectNode(MainGroup(5), "BUBBLE_ITEM", "bubble_seq", bubbleText.bubbleSeq);
  pugi::xml_node record = SelectNode(bubble, "TEXT", "tr_seq", bubbleText.trSeq);
  if (!record) {
    Log::Error("XMLManager: no bubble text " + bubbleText.trSeq + " of style " + bubbleText.bubbleSeq);
    return false;
  }
  SetAttribute(record, "text", bubbleText.text);
  SetAttribute(record, "font_color", std::to_string(bubbleText.fontColor));
  SetAttribute(record, "font_size", std::to_string(bubbleText.fontSize));
  return SaveData(mode);
}

bool StageRecords::RemoveOneMAIN_GROUP_Bubble(const SeqKey& groupSeq, const SeqKey& wearSeq, const SeqKey& trSeq) {
  pugi::xml_node bubble = SelectNode(SelectGroup(nodeMAIN, groupSeq), "BUBBLE_ITEM", "bubble_seq", wearSeq);
  if (pugi::xml_node record = SelectNode(bubble, "TEXT", "tr_seq", trSeq)) {
    bubble.remove_child(record);
    // A style element lasts only as long as it has texts; CreateOneBubbleMAIN makes it anew when
    // needed.
    if (!bubble.first_child()) bubble.parent().remove_child(bubble);
  }
  return SaveData();
}

// Leaves saving to the caller. A missing group has no BUBBLE_ITEM child, so the loop then ends at
// once.
void StageRecords::RemoveAllMAIN_BUBBLE() {
  pugi::xml_node group = MainGroup(5);
  while (pugi::xml_node bubble = group.child("BUBBLE_ITEM")) group.remove_child(bubble);
}

pugi::xml_node StageRecords::SelectSlot(const SeqKey& slotSeq) {
  return SelectNode(nodeALL_SLOT, "SLOT", "slot_seq", slotSeq);
}

bool StageRecords::isSelectSlot(const SeqKey& slotSeq) { return static_cast<bool>(SelectSlot(slotSeq)); }

// Replaces the whole slot, its name included: a slot that was renamed goes back to the default
// name. Names count from one, so slot 0 becomes "Slot 1".
bool StageRecords::SaveMainToSlotXML(const SeqKey& slotSeq) {
  const auto number = XmlValue::ParseInt(slotSeq.Text());
  if (!number || !nodeALL_SLOT || !nodeMAIN) {
    Log::Error("XMLManager: cannot save the stage to slot " + slotSeq.Text());
    return false;
  }
  // The old copy is replaced in memory and the file written once, so the
  // file always holds the old slot or the new one.
  if (pugi::xml_node old = SelectSlot(slotSeq)) nodeALL_SLOT.remove_child(old);
  pugi::xml_node slot = nodeALL_SLOT.append_child("SLOT");
  slot.append_attribute("slot_seq").set_value(*number);
  slot.append_attribute("slot_name").set_value(("Slot " + std::to_string(*number + 1)).c_str());
  // Takes every child of the groups along, the made characters too, so LoadOneSLOTCharWearXML can
  // read a slot's characters from the slot itself.
  for (pugi::xml_node child : nodeMAIN.children()) slot.append_copy(child);
  return SaveData();
}

// With the exact group count, finding every number from 0 up means that none is repeated. A
// missing group yields a null node with no lists, so it fails the same count as a group with two
// lists.
bool StageRecords::IsSlotWhole(const SeqKey& slotSeq) {
  pugi::xml_node slot = SelectSlot(slotSeq);
  if (!slot) return false;
  const auto groups = slot.children("ITEM_GROUP");
  if (std::distance(groups.begin(), groups.end()) != kStageGroups) return false;
  for (int group = 0; group < kStageGroups; ++group) {
    const auto lists = SelectGroup(slot, group).children("TR_CHAR");
    if (std::distance(lists.begin(), lists.end()) != 1) return false;
  }
  return true;
}

bool StageRecords::LoadSlotToMain(const SeqKey& slotSeq) {
  pugi::xml_node slot = SelectSlot(slotSeq);
  if (!slot || !nodeMAIN) return false;
  // Must come before the stage is emptied below, as there is no copy from which to bring the old
  // stage back.
  if (!IsSlotWhole(slotSeq)) {
    Log::Error("XMLManager: slot " + slotSeq.Text() + " lacks stage groups; the stage is kept");
    return false;
  }
  while (pugi::xml_node child = nodeMAIN.first_child()) nodeMAIN.remove_child(child);
  // The slot's own made characters replace those of the stage, unlike RestoreStage, which keeps
  // the stage's WEAR elements.
  for (pugi::xml_node child : slot.children()) nodeMAIN.append_copy(child);
  return SaveData();
}

namespace {

bool IsWear(pugi::xml_node node) { return std::string_view(node.name()) == "WEAR"; }

}  // namespace

// Writes the stage groups without their WEAR elements, so taking a snapshot back never undoes
// changes to the made characters. The trimming is done on a copy, which lets the method be const.
std::string StageRecords::StageSnapshot() const {
  pugi::xml_document copy;
  pugi::xml_node main = copy.append_child("MAIN");
  for (pugi::xml_node group : nodeMAIN.children("ITEM_GROUP")) {
    pugi::xml_node kept = main.append_copy(group);
    for (pugi::xml_node child = kept.first_child(); child;) {
      const pugi::xml_node next = child.next_sibling();
      if (IsWear(child)) kept.remove_child(child);
      child = next;
    }
  }
  return CompactText(copy);
}

// Works in two passes: the first makes sure that every group exists on both sides, the second
// replaces the contents. A snapshot that lacks a group is thus refused before any of the stage is
// removed.
bool StageRecords::RestoreStage(std::string_view snapshot, SaveMode mode) {
  pugi::xml_document copy;
  if (!nodeMAIN || !copy.load_buffer(snapshot.data(), snapshot.size())) {
    Log::Error("XMLManager: a stage snapshot does not parse; the stage is kept");
    return false;
  }
  pugi::xml_node main = copy.child("MAIN");
  for (int g = 0; g < kStageGroups; ++g) {
    if (!SelectGroup(main, g).child("TR_CHAR") || !SelectGroup(nodeMAIN, g)) {
      Log::Error("XMLManager: a stage snapshot lacks stage group " + std::to_string(g) + "; the stage is kept");
      return false;
    }
  }
  for (int g = 0; g < kStageGroups; ++g) {
    pugi::xml_node group = SelectGroup(nodeMAIN, g);
    for (pugi::xml_node child = group.first_child(); child;) {
      const pugi::xml_node next = child.next_sibling();
      if (!IsWear(child)) group.remove_child(child);
      child = next;
    }
    // The stage records come before the made characters, as they are written.
    const pugi::xml_node firstWear = group.child("WEAR");
    // Each copy goes right before the same WEAR, which keeps the snapshot's order: A and then B
    // end up as A, B, WEAR.
    for (pugi::xml_node child : SelectGroup(main, g).children()) {
      if (firstWear) group.insert_copy_before(child, firstWear);
      else group.append_copy(child);
    }
  }
  return SaveData(mode);
}

// The stage's transform record at a snapshot record's place, when it is the
// one the snapshot names.
pugi::xml_node StageRecords::RecordAt(const StageChanges::Placement& placement) {
  size_t index = 0;
  for (pugi::xml_node group : nodeMAIN.children("ITEM_GROUP")) {
    // Counts groups by their place in the file, not by group_seq: for groupIndex 2 the first two
    // are passed over and the third is looked at. Its number is then compared with the key, so a
    // stage in another order gives a null node instead of the wrong record.
    if (index++ != placement.groupIndex) continue;
    if (XmlValue::ParseInt(group.attribute("group_seq").value()) != placement.key.first) return {};
    pugi::xml_node record = group.child("TR_CHAR").first_child();
    for (size_t i = 0; record && i < placement.recordIndex; ++i) record = record.next_sibling();
    if (!record || std::string_view(record.name()) != "TR" ||
        XmlValue::ParseInt(record.attribute("tr_seq").value()) != placement.key.second) {
      return {};
    }
    return record;
  }
  return {};
}

// Has three outcomes. Nothing means the two texts differ in more than one record's placement, or
// the record is not where the text says; the stage is then unchanged and another way such as
// RestoreStage is needed. Otherwise the values are written and the result is that of the save,
// also when the texts are equal and there was nothing to write.
std::optional<bool> StageRecords::RestorePlacements(std::string_view current, std::string_view snapshot,
                                                    SaveMode mode, RestoredMoves& moves) {
  moves = {};
  const auto placements = StageChanges::PlacementsBetween(current, snapshot);
  if (!placements) return std::nullopt;
  // All records are found before the first is written, so giving up here cannot leave a
  // half-applied change.
  std::vector<pugi::xml_node> records;
  for (const StageChanges::Placement& placement : *placements) {
    pugi::xml_node record = RecordAt(placement);
    if (!record) return std::nullopt;
    records.push_back(record);
  }
  bool readable = true;
  for (size_t i = 0; i < records.size(); ++i) {
    for (const auto& [att, value] : (*placements)[i].values) SetAttribute(records[i], att.c_str(), value);
    // Read back from the record because moves needs the full placement, while the list holds only
    // the values that differ. If it cannot be read, the values stay written but moves.only becomes
    // false.
    std::optional<CharTr> placed = ReadTr(records[i]);
    if (placed) moves.records.emplace_back((*placements)[i].key.first, std::move(*placed));
    else readable = false;
  }
  moves.only = readable;
  return SaveData(mode);
}

namespace {

// Equal means the same name and the same item numbers in the same order, so parts 3, 5 do not
// match 5, 3. The wear_seq is left out, since the two characters come from different documents
// with their own numbering.
bool SameCharacter(pugi::xml_node a, pugi::xml_node b) {
  if (std::string_view(a.attribute("wear_name").value()) != b.attribute("wear_name").value()) return false;
  pugi::xml_node x = a.child("PART");
  pugi::xml_node y = b.child("PART");
  for (; x && y; x = x.next_sibling("PART"), y = y.next_sibling("PART")) {
    if (std::string_view(x.attribute("item_seq").value()) != y.attribute("item_seq").value()) return false;
  }
  // Both lists must end together; otherwise a character with one part more would count as the
  // same.
  return !x && !y;
}

}  // namespace

// Brings in a picture's stage without losing the made characters. A character that is already here
// is reused, the others are added under new numbers, and the stage's records are pointed at the
// numbers that hold here. The group check comes first because characters are added before
// RestoreStage runs.
bool StageRecords::LoadPictureStage(pugi::xml_node fragment) {
  for (int g = 0; g < kStageGroups; ++g) {
    if (!SelectGroup(fragment, g).child("TR_CHAR") || !SelectGroup(nodeMAIN, g)) {
      Log::Error("XMLManager: a picture stage lacks stage group " + std::to_string(g) + "; the stage is kept");
      return false;
    }
  }
  pugi::xml_node chars = MainGroup(0);
  int next = 0;
  for (pugi::xml_node wear : chars.children("WEAR")) {
    // Ends one above the highest number in use, so characters 0 and 4 make the next one 5. With
    // none, or only -1, it starts at 0.
    if (const auto seq = XmlValue::ParseInt(wear.attribute("wear_seq").value())) next = std::max(next, *seq + 1);
  }
  // The picture's character numbers to the ones they have here.
  std::map<std::string, std::string> numbers;
  std::vector<pugi::xml_node> added;
  // The views point into the fragment's own text. That works because the fragment is only read
  // here and all edits go to a copy.
  std::set<std::string_view> placed;
  for (pugi::xml_node tr : SelectGroup(fragment, 0).child("TR_CHAR").children("TR")) {
    placed.insert(tr.attribute("used_seq").value());
  }
  for (pugi::xml_node wear : SelectGroup(fragment, 0).children("WEAR")) {
    // Only the characters the picture's stage places join the made ones.
    if (!placed.contains(wear.attribute("wear_seq").value())) continue;
    pugi::xml_node same;
    for (pugi::xml_node mine : chars.children("WEAR")) {
      // The character numbered -1 is never reused. If several match, the last one is taken.
      if (std::string_view(mine.attribute("wear_seq").value()) != "-1" && SameCharacter(mine, wear)) same = mine;
    }
    if (!same) {
      // Only noted here and appended further down, so the picture's characters are compared with
      // those made before and not with each other.
      added.push_back(wear);
      numbers[wear.attribute("wear_seq").value()] = std::to_string(next++);
    } else {
      numbers[wear.attribute("wear_seq").value()] = same.attribute("wear_seq").value();
    }
  }
  pugi::xml_document copy;
  pugi::xml_node stage = copy.append_copy(fragment);
  for (pugi::xml_node tr : SelectGroup(stage, 0).child("TR_CHAR").children("TR")) {
    const auto number = numbers.find(tr.attribute("used_seq").value());
    // Each record is looked up once by its old number, so swaps do not run into each other: with 1
    // to 2 and 2 to 1, a record of 1 ends as 2. A number without a character in the picture stays
    // as it is.
    if (number != numbers.end()) tr.attribute("used_seq").set_value(number->second.c_str());
  }
  for (pugi::xml_node group : stage.children("ITEM_GROUP")) {
    for (pugi::xml_node child = group.first_child(); child;) {
      const pugi::xml_node next_child = child.next_sibling();
      // RestoreStage copies whatever a group holds, so characters left here would be added beside
      // the ones appended below.
      if (IsWear(child)) group.remove_child(child);
      child = next_child;
    }
  }
  for (pugi::xml_node wear : added) {
    // The source node still has the picture's number, which is the key into numbers; only the copy
    // gets the new one. RestoreStage leaves WEAR elements in place, and its save stores them
    // together with the stage.
    pugi::xml_node kept = chars.append_copy(wear);
    kept.attribute("wear_seq").set_value(numbers[wear.attribute("wear_seq").value()].c_str());
  }
  return RestoreStage(CompactText(copy));
}

// Removing a slot that does not exist is not an error; the result is that of the save.
bool StageRecords::RemoveOneSlotXML(const SeqKey& slotSeq) {
  if (pugi::xml_node slot = SelectSlot(slotSeq)) nodeALL_SLOT.remove_child(slot);
  return SaveData();
}

// An unknown slot is logged and gives an empty name, as a null node's attribute reads as empty
// text.
std::string StageRecords::LoadSlotName(const SeqKey& slotSeq) {
  pugi::xml_node slot = SelectSlot(slotSeq);
  if (!slot) Log::Error("XMLManager: no slot " + slotSeq.Text());
  return slot.attribute("slot_name").value();
}

bool StageRecords::SaveSlotName(const SeqKey& slotSeq, std::string_view name) {
  pugi::xml_node slot = SelectSlot(slotSeq);
  if (!slot) {
    Log::Error("XMLManager: no slot " + slotSeq.Text() + " to rename");
    return false;
  }
  SetAttribute(slot, "slot_name", Utf8::Truncate(name, kMaxNameLength));
  return SaveData();
}

// Fills listMAIN_ObjTr, the same list LoadAllMAINGROUPTr uses, so the records of the stage and of
// a slot cannot be held there at once.
bool StageRecords::LoadAllSLOTGROUPTr(const SeqKey& slotSeq, const SeqKey& groupSeq) {
  return ReadTrList(TrList(SelectSlot(slotSeq), groupSeq));
}

pugi::xml_node StageRecords::SelectOneSLOTGTOUPTrByTrSeq(const SeqKey& slotSeq, const SeqKey& groupSeq,
                                                         const SeqKey& trSeq) {
  // Goes to TR_CHAR directly and not through TrList, so asking about an empty slot logs no missing
  // list.
  return SelectNode(SelectGroup(SelectSlot(slotSeq), groupSeq).child("TR_CHAR"), "TR", "tr_seq", trSeq);
}

bool StageRecords::IsOneSLOTGROUPTrByTrSeq(const SeqKey& slotSeq, const SeqKey& groupSeq, const SeqKey& trSeq) {
  return static_cast<bool>(SelectOneSLOTGTOUPTrByTrSeq(slotSeq, groupSeq, trSeq));
}

// Puts the parts of one character saved in a slot into listTmpCharPart. If no WEAR has the number,
// the list stays empty and the result is still true; false means that a matching one could not be
// read.
bool StageRecords::LoadOneSLOTCharWearXML(const SeqKey& slotSeq, const SeqKey& wearSeq) {
  listTmpCharPart.clear();
  pugi::xml_node group = SelectGroup(SelectSlot(slotSeq), 0);
  for (pugi::xml_node wear : group.children("WEAR")) {
    if (wearSeq.Text() != wear.attribute("wear_seq").value()) continue;
    if (!ReadWearParts(wear, listTmpCharPart)) return false;
  }
  return true;
}

}  // namespace meow
