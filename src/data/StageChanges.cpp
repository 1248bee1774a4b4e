/*
 * Compares two XML snapshots of a stage and sorts the differences into background, moved objects
 * and otherwise changed objects. Each snapshot is parsed into a map from group number and `tr_seq`
 * to the XML records of that object, and the two maps are then compared key by key.
 */
#include "data/StageChanges.h"

#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "data/FriendType.h"
#include "data/XmlValue.h"

namespace meow {
namespace {

// An object's records: its transform record and, for a bubble, its text's
// style and text record. Records that share a number (a damaged file) are
// all kept, so a change to either one shows.
using Records = std::map<StageChanges::Key, std::vector<pugi::xml_node>>;

// These attributes decide between moved and changed: a difference confined to them counts as a
// move.
bool IsPlacement(const char* name) {
  return !std::strcmp(name, "position_x") || !std::strcmp(name, "position_y") || !std::strcmp(name, "scale") ||
         !std::strcmp(name, "tr_order") || !std::strcmp(name, "is_reversed");
}

// Whether two records agree, leaving out the placement when asked.
bool Same(pugi::xml_node a, pugi::xml_node b, bool withPlacement) {
  // Walks both attribute lists in step, so order matters as well as names and values, and "1"
  // differs from "1.0".
  pugi::xml_attribute x = a.first_attribute();
  pugi::xml_attribute y = b.first_attribute();
  for (;; x = x.next_attribute(), y = y.next_attribute()) {
    if (!withPlacement) {
      while (x && IsPlacement(x.name())) x = x.next_attribute();
      while (y && IsPlacement(y.name())) y = y.next_attribute();
    }
    // Equal only if both lists end together; a leftover attribute on either side is a difference.
    if (!x || !y) return !x && !y;
    if (std::strcmp(x.name(), y.name()) || std::strcmp(x.value(), y.value())) return false;
  }
}

bool SameRecords(const std::vector<pugi::xml_node>& a, const std::vector<pugi::xml_node>& b, bool withPlacement) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!Same(a[i], b[i], withPlacement)) return false;
  }
  return true;
}

// The map holds handles into `doc`, so the document must outlive it.
bool ReadRecords(pugi::xml_document& doc, std::string_view snapshot, Records& records) {
  // Both sides are compared as written: entities need not be decoded.
  if (!doc.load_buffer(snapshot.data(), snapshot.size(), pugi::parse_minimal)) return false;
  for (pugi::xml_node group : doc.child("MAIN").children("ITEM_GROUP")) {
    const auto number = XmlValue::ParseInt(group.attribute("group_seq").value());
    if (!number || *number < 0 || *number > static_cast<int>(FriendType::Text)) continue;
    for (pugi::xml_node tr : group.child("TR_CHAR").children("TR")) {
      const auto trSeq = XmlValue::ParseInt(tr.attribute("tr_seq").value());
      if (trSeq) records[{*number, *trSeq}].push_back(tr);
    }
    if (*number != static_cast<int>(FriendType::Bubble)) continue;
    for (pugi::xml_node style : group.children("BUBBLE_ITEM")) {
      for (pugi::xml_node text : style.children("TEXT")) {
        const auto trSeq = XmlValue::ParseInt(text.attribute("tr_seq").value());
        if (!trSeq) continue;
        // A bubble's text shares the key of its transform record, so both land in one list. A
        // style is added for each text under it, so a style change marks all those bubbles.
        std::vector<pugi::xml_node>& record = records[{*number, *trSeq}];
        record.push_back(style);
        record.push_back(text);
      }
    }
  }
  return true;
}

}  // namespace

StageChanges StageChanges::Between(std::string_view before, std::string_view after) {
  StageChanges changes;
  pugi::xml_document oldDoc, nowDoc;
  Records old, now;
  // If either snapshot fails to parse, the result is returned before `readable` is set.
  if (!ReadRecords(oldDoc, before, old) || !ReadRecords(nowDoc, after, now)) return changes;
  changes.readable = true;
  for (const auto& [key, record] : old) {
    const auto same = now.find(key);
    if (same != now.end() && SameRecords(record, same->second, true)) continue;
    const bool background = key.first == static_cast<int>(FriendType::BG);
    // The background is one flag, without keys. For other objects, a changed `position_x` alone
    // means moved; a further change outside the placement, or a missing object, goes to `objects`.
    if (background) changes.background = true;
    else if (same != now.end() && SameRecords(record, same->second, false)) changes.moved.insert(key);
    else changes.objects.insert(key);
  }
  // The first loop covered the old keys, so only added ones remain.
  for (const auto& [key, record] : now) {
    if (old.contains(key)) continue;
    if (key.first == static_cast<int>(FriendType::BG)) changes.background = true;
    else changes.objects.insert(key);
  }
  return changes;
}

}  // namespace meow
