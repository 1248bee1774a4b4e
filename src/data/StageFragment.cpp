/*
 * Turns the stage into a compact piece of XML and checks such a piece when it comes back. Write
 * copies the stage groups from the live records into a document of its own, so trimming unplaced
 * characters leaves the records as they were. Read goes from cheap checks to detailed ones, first
 * size, then parse, group count and group numbers, and last the values inside each group. The
 * first broken rule ends it with a log line and null, so a caller gets a whole document or
 * nothing.
 */
#include "data/StageFragment.h"

#include <cmath>
#include <set>

#include "data/FriendType.h"
#include "data/StageRecords.h"
#include "data/XmlDocuments.h"
#include "data/XmlValue.h"
#include "engine/base/Log.h"

namespace meow {
namespace {

constexpr int kStageGroups = static_cast<int>(FriendType::Text) + 1;

bool IsNumber(const pugi::xml_attribute& attribute, int low) {
  const auto value = XmlValue::ParseInt(attribute.value());
  return attribute && value && *value >= low && *value <= StageFragment::kMaxNumber;
}

bool IsInRange(const pugi::xml_attribute& attribute, float low, float high) {
  const auto value = XmlValue::ParseFloat(attribute.value());
  return attribute && value && std::isfinite(*value) && *value >= low && *value <= high;
}

bool IsTransform(pugi::xml_node tr) {
  constexpr float kMax = StageFragment::kMaxCoordinate;
  return IsNumber(tr.attribute("tr_seq"), 0) && IsNumber(tr.attribute("used_seq"), 0) &&
         IsInRange(tr.attribute("position_x"), -kMax, kMax) && IsInRange(tr.attribute("position_y"), -kMax, kMax) &&
         IsInRange(tr.attribute("scale"), 0, StageFragment::kMaxScale) && IsNumber(tr.attribute("tr_order"), 0) &&
         XmlValue::ParseBool(tr.attribute("is_reversed").value()).has_value();
}

bool IsWear(pugi::xml_node wear) {
  if (!IsNumber(wear.attribute("wear_seq"), 0)) return false;
  for (pugi::xml_node part : wear.children()) {
    if (std::string_view(part.name()) != "PART" || !IsNumber(part.attribute("item_seq"), 0)) return false;
  }
  return true;
}

// A second TR_CHAR would be ignored by code that takes the first, so exactly one is required. Any
// other node inside the list fails the group.
bool IsGroup(pugi::xml_node group, int number) {
  const auto lists = group.children("TR_CHAR");
  if (std::distance(lists.begin(), lists.end()) != 1) return false;
  for (pugi::xml_node tr : group.child("TR_CHAR").children()) {
    if (std::string_view(tr.name()) != "TR" || !IsTransform(tr)) return false;
  }
  for (pugi::xml_node wear : group.children("WEAR")) {
    if (number != static_cast<int>(FriendType::Char) || !IsWear(wear)) return false;
  }
  return true;
}

}  // namespace

std::string StageFragment::Write(StageRecords& records) {
  pugi::xml_document doc;
  pugi::xml_node main = doc.append_child("MAIN");
  // Gathered before copying, because whether a WEAR stays depends on the used_seq values in group
  // 0.
  std::set<std::string> placed;
  for (pugi::xml_node tr : records.SelectGroup(records.nodeMAIN, 0).child("TR_CHAR").children()) {
    placed.insert(tr.attribute("used_seq").value());
  }
  for (pugi::xml_node group : records.nodeMAIN.children("ITEM_GROUP")) {
    pugi::xml_node kept = main.append_copy(group);
    for (pugi::xml_node child = kept.first_child(); child;) {
      // Taken before the removal, which ends the child's place among its siblings.
      const pugi::xml_node next = child.next_sibling();
      if (std::string_view(child.name()) == "WEAR" && !placed.contains(child.attribute("wear_seq").value())) {
        kept.remove_child(child);
      }
      child = next;
    }
  }
  return XmlDocuments::CompactText(doc);
}

std::unique_ptr<pugi::xml_document> StageFragment::Read(std::string_view text) {
  auto doc = std::make_unique<pugi::xml_document>();
  if (text.size() > kMaxBytes || !doc->load_buffer(text.data(), text.size())) {
    Log::Error("StageFragment: the stage does not parse");
    return nullptr;
  }
  pugi::xml_node main = doc->child("MAIN");
  const auto groups = main.children("ITEM_GROUP");
  if (!main || std::distance(groups.begin(), groups.end()) != kStageGroups) {
    Log::Error("StageFragment: the stage lacks its groups");
    return nullptr;
  }
  std::set<int> seen;
  for (pugi::xml_node group : groups) {
    const auto number = XmlValue::ParseInt(group.attribute("group_seq").value());
    // Distinct numbers within range, together with the exact count above, mean that each group is
    // there once.
    if (!number || *number < 0 || *number >= kStageGroups || !seen.insert(*number).second || !IsGroup(group, *number)) {
      Log::Error("StageFragment: a stage group breaks its rules");
      return nullptr;
    }
  }
  return doc;
}

}  // namespace meow
