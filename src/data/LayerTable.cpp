/*
 * Turns the XML layer table into two enum-to-number dictionaries and back, checks their values and
 * holds the process-wide copy. Parse fills both dictionaries and derives the default part codes;
 * Problems is a separate step that the caller runs, as Parse accepts numbers that break the rules.
 * SetCurrent then replaces the shared table that Current hands out.
 */
#include "data/LayerTable.h"

#include <pugixml.hpp>

#include <set>
#include <sstream>

#include "data/ParseItemSeq.h"
#include "data/PartTypeNames.h"
#include "data/XmlValue.h"
#include "engine/base/Log.h"

namespace meow {
namespace {

// Fills one dictionary from its two parallel lists. It stops at the first bad name or number and
// may leave the lists half filled, which is harmless to Parse because it then drops the whole
// table.
template <class E>
bool ReadLists(pugi::xml_node node, SerializedDictionary<E, int>& dictionary, std::string_view what) {
  if (!node) {
    Log::Error(std::string("LayerTable: missing ") + std::string(what));
    return false;
  }
  dictionary.keyData.clear();
  dictionary.valueData.clear();
  for (pugi::xml_node item : node.child("keyData").children("Item")) {
    const auto index = PartTypeIndex(item.text().get());
    if (!index) {
      Log::Error(std::string("LayerTable: unknown name \"") + item.text().get() + "\" in " + std::string(what));
      return false;
    }
    // The name's index in the list is the enum value, so the name list and the enum must keep the
    // same order.
    dictionary.keyData.push_back(static_cast<E>(*index));
  }
  for (pugi::xml_node item : node.child("valueData").children("Item")) {
    const auto value = XmlValue::ParseInt(item.text().get());
    if (!value) {
      Log::Error(std::string("LayerTable: value \"") + item.text().get() + "\" in " + std::string(what) +
                 " is not an integer");
      return false;
    }
    dictionary.valueData.push_back(*value);
  }
  // Runs only once both lists are complete, as the lookups go through the dictionary and not the
  // raw lists.
  dictionary.OnAfterDeserialize();
  return true;
}

template <class E>
void WriteLists(pugi::xml_node parent, const char* name, SerializedDictionary<E, int>& dictionary) {
  // Brings the two lists up to date before they are written out.
  dictionary.OnBeforeSerialize();
  pugi::xml_node node = parent.append_child(name);
  pugi::xml_node keys = node.append_child("keyData");
  for (E key : dictionary.keyData) {
    keys.append_child("Item").text().set(std::string(kPartTypeNames[static_cast<size_t>(key)]).c_str());
  }
  pugi::xml_node values = node.append_child("valueData");
  for (int value : dictionary.valueData) values.append_child("Item").text().set(value);
}

// Walks every enum value rather than the stored entries, so that missing ones are found too. The
// set of seen numbers belongs to one call: Order and Kind may share a number, but two parts within
// one dictionary may not.
template <class E>
void CheckDictionary(const SerializedDictionary<E, int>& dictionary, std::string_view what,
                     std::vector<std::string>& problems) {
  std::set<int> seen;
  for (int i = 0; i < kPartTypeCount; ++i) {
    const int* value = dictionary.Find(static_cast<E>(i));
    const std::string name(kPartTypeNames[static_cast<size_t>(i)]);
    if (!value) {
      problems.push_back(std::string(what) + " lacks " + name);
      continue;
    }
    // Item codes give the group three digits. A value of 1000 would print as "1000" and be split
    // back as group "100".
    if (*value < 0 || *value > 999) problems.push_back(std::string(what) + " value of " + name + " is outside 0..999");
    // A repeated number would make the number-to-enum lookup return only the first of its parts.
    if (!seen.insert(*value).second) {
      problems.push_back(std::string(what) + " value " + std::to_string(*value) + " is used twice");
    }
  }
}

}  // namespace

std::optional<LayerTable> LayerTable::Parse(std::string_view xmlText) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(xmlText.data(), xmlText.size());
  if (!result) {
    Log::Error(std::string("LayerTable: not well-formed XML: ") + result.description());
    return std::nullopt;
  }
  pugi::xml_node root = doc.document_element();
  LayerTable table;
  if (!ReadLists(root.child("Order"), table.Order, "Order") || !ReadLists(root.child("Kind"), table.Kind, "Kind")) {
    return std::nullopt;
  }
  table.ComputeDefaults();
  return table;
}

std::string LayerTable::ToXml() {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("LayerTable");
  WriteLists(root, "Order", Order);
  WriteLists(root, "Kind", Kind);
  std::ostringstream out;
  doc.save(out, "  ");
  return out.str();
}

std::vector<std::string> LayerTable::Problems() const {
  std::vector<std::string> problems;
  CheckDictionary(Order, "Order", problems);
  CheckDictionary(Kind, "Kind", problems);
  // A missing entry reads as -1, so it is reported here as well as by CheckDictionary.
  const auto expect = [&](OrderType order, int value, const char* name) {
    if (OrderValue(order) != value) {
      problems.push_back(std::string("Order value of ") + name + " must be " + std::to_string(value));
    }
  };
  expect(OrderType::EyeLeft, 13, "EyeLeft");
  expect(OrderType::EyeRight, 14, "EyeRight");
  expect(OrderType::HatRear, 4, "HatRear");
  expect(OrderType::BodyAcFront, 18, "BodyAcFront");
  expect(OrderType::HatFront, 21, "HatFront");
  return problems;
}

int LayerTable::OrderValue(OrderType order) const {
  const int* value = Order.Find(order);
  return value ? *value : -1;
}

int LayerTable::KindValue(KindType kind) const {
  const int* value = Kind.Find(kind);
  return value ? *value : -1;
}

// Until SetCurrent is called this is a default-constructed table. SetCurrent assigns over the same
// object, so a reference obtained earlier sees the new values.
LayerTable& LayerTable::Current() {
  static LayerTable table;
  return table;
}

void LayerTable::SetCurrent(LayerTable table) {
  // Order is public and may have changed since Parse, so the codes are derived again.
  table.ComputeDefaults();
  Current() = std::move(table);
}

// Each code is the part's order value followed by item 100: an order value of 12 gives "012100". A
// missing part gives -1 and so "-001100", which is why Order must be filled first.
void LayerTable::ComputeDefaults() {
  headInitSeq = ParseItemSeq::MakeItemSeq(OrderValue(OrderType::CatHead), 100);
  upperInitSeq = ParseItemSeq::MakeItemSeq(OrderValue(OrderType::CatUpper), 100);
  lowerInitSeq = ParseItemSeq::MakeItemSeq(OrderValue(OrderType::CatLower), 100);
  tailInitSeq = ParseItemSeq::MakeItemSeq(OrderValue(OrderType::CatTail), 100);
  footInitSeq = ParseItemSeq::MakeItemSeq(OrderValue(OrderType::Foot), 100);
}

}  // namespace meow
