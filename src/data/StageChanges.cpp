#include "data/StageChanges.h"

#include <map>
#include <string>

#include <pugixml.hpp>

#include "data/FriendType.h"
#include "data/XmlValue.h"

namespace meow {
namespace {

using Records = std::map<StageChanges::Key, std::string>;

void AppendAttributes(pugi::xml_node node, std::string& out) {
  for (pugi::xml_attribute attribute : node.attributes()) {
    out += attribute.name();
    out += '=';
    out += attribute.value();
    out += '\x1f';
  }
  out += '\x1e';
}

// Every record by object, as the text of its attributes; records that share
// a number (a damaged file) are joined, so a change to either one shows.
bool ReadRecords(std::string_view snapshot, Records& records) {
  pugi::xml_document doc;
  if (!doc.load_buffer(snapshot.data(), snapshot.size())) return false;
  for (pugi::xml_node group : doc.child("MAIN").children("ITEM_GROUP")) {
    const auto number = XmlValue::ParseInt(group.attribute("group_seq").value());
    if (!number) continue;
    for (pugi::xml_node tr : group.child("TR_CHAR").children("TR")) {
      const auto trSeq = XmlValue::ParseInt(tr.attribute("tr_seq").value());
      if (trSeq) AppendAttributes(tr, records[{*number, *trSeq}]);
    }
    if (*number != static_cast<int>(FriendType::Bubble)) continue;
    for (pugi::xml_node style : group.children("BUBBLE_ITEM")) {
      for (pugi::xml_node text : style.children("TEXT")) {
        const auto trSeq = XmlValue::ParseInt(text.attribute("tr_seq").value());
        if (!trSeq) continue;
        std::string& record = records[{*number, *trSeq}];
        AppendAttributes(style, record);
        AppendAttributes(text, record);
      }
    }
  }
  return true;
}

}  // namespace

StageChanges StageChanges::Between(std::string_view before, std::string_view after) {
  StageChanges changes;
  Records old, now;
  if (!ReadRecords(before, old) || !ReadRecords(after, now)) return changes;
  changes.readable = true;
  auto note = [&changes](const Key& key) {
    if (key.first == static_cast<int>(FriendType::BG)) changes.background = true;
    else changes.objects.insert(key);
  };
  for (const auto& [key, record] : old) {
    const auto same = now.find(key);
    if (same == now.end() || same->second != record) note(key);
  }
  for (const auto& [key, record] : now) {
    if (!old.contains(key)) note(key);
  }
  return changes;
}

}  // namespace meow
