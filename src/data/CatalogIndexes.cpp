/*
 * Reads the catalog documents into maps and builds wearable parts from them. Part rows and
 * position rows must both be loaded before the draw-order loader runs, because it joins the two by
 * item code for each part. The loaders stop at the first bad row and return false, leaving the
 * entries read so far in place. The Select methods don't use these maps; they query the documents
 * on each call.
 */
#include "data/CatalogIndexes.h"

#include <algorithm>
#include <optional>

#include "data/KindUtil.h"
#include "data/LayerTable.h"
#include "data/OrderUtil.h"
#include "data/TableName.h"
#include "data/XmlValue.h"
#include "engine/base/Log.h"

namespace meow {
namespace {

// Reads required attributes of one catalog row, logging the first problem.
class RowReader {
 public:
  RowReader(pugi::xml_node row_, std::string_view file_, int index_) : row(row_), file(file_), index(index_) {}

  // The text stays valid while the row's document is unchanged. Attributes
  // read in their file order are each found at the first try.
  std::optional<std::string_view> Text(const char* name) {
    // The hint makes pugixml start searching after the attribute found last and wrap round to the
    // start, so reading out of file order is slower but still finds the attribute.
    pugi::xml_attribute attribute = row.attribute(name, hint);
    if (!attribute) {
      Fail(std::string("has no \"") + name + "\"");
      return std::nullopt;
    }
    return std::string_view(attribute.value());
  }
  std::optional<int> Int(const char* name) {
    const auto text = Text(name);
    return text ? Number(name, *text) : std::nullopt;
  }
  // `text`, read as the attribute `name`, as an integer.
  std::optional<int> Number(const char* name, std::string_view text) const {
    const auto value = XmlValue::ParseInt(text);
    if (!value) Fail(std::string("\"") + name + "\" = \"" + std::string(text) + "\" is not an integer");
    return value;
  }
  void Fail(const std::string& what) const {
    Log::Error(std::string(file) + ": row " + std::to_string(index) + " " + what);
  }

 private:
  pugi::xml_node row;
  pugi::xml_attribute hint;
  std::string_view file;
  int index;
};

bool HasRoot(pugi::xml_node root, std::string_view file) {
  if (!root) Log::Error(std::string(file) + " has no root element");
  return static_cast<bool>(root);
}

// Limits recursion in BuildPart: a chain may hold 64 parts, and a 65th is refused with the same
// message as a cycle.
constexpr size_t kMaxLinkChain = 64;

// Counts child nodes of every kind, not just rows. The result only reserves space, so counting too
// many does no harm.
size_t ChildCount(pugi::xml_node parent) {
  size_t count = 0;
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) ++count;
  return count;
}

// True for the text std::to_string gives for some int: no sign but a single
// '-', no leading zero, no "-0".
bool IsPlainDecimal(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || !XmlValue::ParseInt(text)) return false;
  // A single digit passes unless the text is "-0", and a longer number must not begin with 0: "7"
  // and "-12" pass, "07" and "-0" do not.
  return digits.size() == 1 ? !(text.size() == 2 && digits == "0") : digits.front() != '0';
}

pugi::xpath_node_set Rows(pugi::xml_node catalog) {
  if (!catalog) return {};
  return catalog.select_nodes("row");
}

}  // namespace

bool CatalogIndexes::LoadAllPartItem() {
  if (!HasRoot(partItemRoot, xmlPartItemName)) return false;
  // Only this index is emptied. allPartItemDic keeps its entries, so the loader is meant to run
  // once: reading the same rows again would stop at the first code as a repeat.
  partRowsByOrder.clear();
  allPartItemDic.reserve(allPartItemDic.size() + ChildCount(partItemRoot));
  int index = 0;
  for (pugi::xml_node row : partItemRoot.children()) {
    RowReader reader(row, xmlPartItemName, index++);
    const auto seq = reader.Text("item_seq");
    // Each value is read only if the one before it succeeded. A bad row therefore logs a single
    // problem, and a filled `order` proves that all the earlier values are present too.
    const auto spriteNum = seq ? reader.Int("sprite_num") : std::nullopt;
    const auto kind = spriteNum ? reader.Int("part_kind") : std::nullopt;
    const auto orderText = kind ? reader.Text("part_order") : std::nullopt;
    const auto order = orderText ? reader.Number("part_order", *orderText) : std::nullopt;
    if (!order) return false;
    // try_emplace leaves an existing entry untouched, so a repeated code is reported without
    // overwriting the first part.
    const auto [entry, added] = allPartItemDic.try_emplace(
        std::string(*seq), std::string(*seq), *spriteNum, KindUtil::IntToEnum(*kind), OrderUtil::IntToEnum(*order));
    if (!added) {
      reader.Fail("repeats the item code " + std::string(*seq));
      return false;
    }
    // The part-order selection compares the text: only the plain decimal form of a value matches it.
    if (std::string_view(row.name()) == "row" && IsPlainDecimal(*orderText)) {
      // Elements of an unordered_map keep their address when it grows, so these pointers stay
      // valid until the entry is erased or the map is cleared.
      partRowsByOrder[*order].push_back(&entry->second);
    }
  }
  return true;
}

bool CatalogIndexes::LoadAllPositionItem() {
  if (!HasRoot(positionRoot, xmlPositionName)) return false;
  allPartPosDic.reserve(allPartPosDic.size() + ChildCount(positionRoot));
  int index = 0;
  for (pugi::xml_node row : positionRoot.children()) {
    RowReader reader(row, xmlPositionName, index++);
    const auto seq = reader.Text("item_seq");
    const auto x = seq ? reader.Int("x") : std::nullopt;
    const auto y = x ? reader.Int("y") : std::nullopt;
    const auto link = y ? reader.Text("link") : std::nullopt;
    const auto itemType = link ? reader.Text("item_type") : std::nullopt;
    if (!itemType) return false;
    CharPartItemPos pos;
    pos.itemSeq = *seq;
    pos.x = *x;
    pos.y = *y;
    pos.link = *link;
    pos.itemType = *itemType;
    // The map copies the key before it moves the record, because the key is the first member of
    // the stored pair. The error text below uses `seq`, which views the document and not the
    // record.
    if (!allPartPosDic.try_emplace(pos.itemSeq, std::move(pos)).second) {
      reader.Fail("repeats the item code " + std::string(*seq));
      return false;
    }
  }
  return true;
}

bool CatalogIndexes::LoadCharPartItemByPart_Order(OrderType partOrder) {
  const int v = LayerTable::Current().OrderValue(partOrder);
  FileOrderMap<CharPartPtr> parts;
  // A draw order without rows is no error: an empty group is stored for it.
  const auto rows = partRowsByOrder.find(v);
  if (rows != partRowsByOrder.end()) {
    parts.Reserve(rows->second.size());
    // Counts within this draw order, so the row number in the error below is not the row's place
    // in the file.
    int index = 0;
    for (const CharPartItem* item : rows->second) {
      CharPartPtr part = UsePart(*item);
      if (!part) return false;
      if (!parts.Add(item->spNum, std::move(part))) {
        Log::Error(std::string(xmlPartItemName) + ": row " + std::to_string(index) + " repeats the sprite number " +
                   std::to_string(item->spNum) + " of draw order " + OrderUtil::EnumToString(partOrder));
        return false;
      }
      ++index;
    }
  }
  // If an earlier call already stored a group under this value, that group is kept and the new one
  // dropped. The key list starts empty; DataStore::ReadAllXmlStep fills it afterwards.
  if (!listAllPartDic.count(v)) {
    listAllPartDic.emplace(v, std::move(parts));
    listAllPartKeysDic[v] = {};
  }
  return true;
}

bool CatalogIndexes::LoadAllObj() {
  for (int k = 1; k <= 6; ++k) {
    const std::string_view table = TableName::ByFriendType[static_cast<size_t>(k)];
    pugi::xml_node catalog = ObjectRoot(k);
    const std::string key(table);
    const std::string file = key + " catalog";
    if (!HasRoot(catalog, file)) return false;
    FileOrderMap<ItemPart> items;
    items.Reserve(ChildCount(catalog));
    int index = 0;
    for (pugi::xml_node row : catalog.children("row")) {
      RowReader reader(row, file, index++);
      const auto seqText = reader.Text("item_seq");
      // The code is read twice: its text is kept as written in the record, while its number is the
      // map key. Two codes with different text but the same number therefore count as repeats.
      const auto seq = seqText ? reader.Int("item_seq") : std::nullopt;
      // The table name is also the name of the attribute that holds the sprite key.
      const auto spriteKey = seq ? reader.Text(key.c_str()) : std::nullopt;
      const auto itemType = spriteKey ? reader.Int("item_type") : std::nullopt;
      if (!itemType) return false;
      if (!items.Add(*seq, ItemPart{std::string(*seqText), key, std::string(*spriteKey), *itemType})) {
        reader.Fail("repeats the item number " + std::string(*seqText));
        return false;
      }
    }
    if (!listAllObjDic.count(k)) {
      listAllObjDic.emplace(k, std::move(items));
      listAllObjKeysDic[k] = {};
    }
  }
  return true;
}

pugi::xpath_node_set CatalogIndexes::SelectAllPartItemByPart_OrderList(int partOrder) {
  if (!partItemRoot) return {};
  stringBuilder.clear();
  // The quotes make XPath compare text and not numbers, so order 5 finds "5" but not "05".
  // IsPlainDecimal applies the same rule to partRowsByOrder.
  stringBuilder.append("row[@part_order = '").append(std::to_string(partOrder)).append("']");
  return partItemRoot.select_nodes(stringBuilder.c_str());
}

CharPartPtr CatalogIndexes::UsePartByItemSeq(std::string_view itemSeq) {
  auto it = allPartItemDic.find(std::string(itemSeq));
  if (it == allPartItemDic.end()) {
    Log::Error("XMLManager: no catalog part " + std::string(itemSeq));
    return nullptr;
  }
  return UsePart(it->second);
}

CharPartPtr CatalogIndexes::UsePart(const CharPartItem& charPartItem) {
  // The chain holds views, not copies; the items they point into outlive the recursion.
  std::vector<std::string_view> chain;  // codes of the parts that link here
  return BuildPart(charPartItem, chain);
}

// Builds the linked part first and then the part itself, so a failure anywhere along the chain
// gives null for the whole part. Each call creates new records: two parts that link to the same
// code get separate linked parts.
CharPartPtr CatalogIndexes::BuildPart(const CharPartItem& item, std::vector<std::string_view>& chain) {
  // If A links to B and B back to A, the third call finds A in the chain and stops.
  if (std::find(chain.begin(), chain.end(), item.seq) != chain.end() || chain.size() >= kMaxLinkChain) {
    Log::Error("XMLManager: the links of part " + item.seq + " form a cycle");
    return nullptr;
  }
  auto posIt = allPartPosDic.find(item.seq);
  if (posIt == allPartPosDic.end()) {
    Log::Error("XMLManager: part " + item.seq + " has no position row");
    return nullptr;
  }
  const CharPartItemPos& pos = posIt->second;
  CharPartPtr link;
  if (!pos.link.empty()) {
    auto linked = allPartItemDic.find(pos.link);
    if (linked == allPartItemDic.end()) {
      Log::Error("XMLManager: part " + item.seq + " links to the unknown part " + pos.link);
      return nullptr;
    }
    chain.push_back(item.seq);
    link = BuildPart(linked->second, chain);
    chain.pop_back();
    if (!link) return nullptr;
  }
  int itemType = 0;
  // An empty item type is valid and counts as 0; text that is not an integer fails the part.
  if (!pos.itemType.empty()) {
    const auto parsed = XmlValue::ParseInt(pos.itemType);
    if (!parsed) {
      Log::Error("XMLManager: part " + item.seq + " has the item type \"" + pos.itemType + "\"");
      return nullptr;
    }
    itemType = *parsed;
  }
  // Owned advert pieces are looked up only for item type 5; other types get 0.
  const int adCount = itemType == 5 ? CheckAdCount(TableName::Item, item.seq) : 0;
  return std::make_shared<CharPart>(item, std::move(link), itemType, adCount, static_cast<float>(pos.x),
                                    static_cast<float>(pos.y));
}

pugi::xpath_node_set CatalogIndexes::SelectAllBGItem() { return Rows(bgItemRoot); }
pugi::xpath_node_set CatalogIndexes::SelectAllObject1Item() { return Rows(object1ItemRoot); }
pugi::xpath_node_set CatalogIndexes::SelectAllObject2Item() { return Rows(object2ItemRoot); }
pugi::xpath_node_set CatalogIndexes::SelectAllAnimalItem() { return Rows(animalItemRoot); }
pugi::xpath_node_set CatalogIndexes::SelectAllBubbleItem() { return Rows(bubbleItemRoot); }
pugi::xpath_node_set CatalogIndexes::SelectAllTextItem() { return Rows(textItemRoot); }

bool CatalogIndexes::IsCostOrderButton(std::string_view seqName, std::string_view itemSeq) {
  const std::string attribute(seqName);
  for (const pugi::xpath_node& row : SelectOrderButtonBySeq_name(seqName)) {
    // pugixml gives an empty string for a missing attribute, so a row without it matches only an
    // empty `itemSeq`.
    if (itemSeq == row.node().attribute(attribute.c_str()).value()) return true;
  }
  return false;
}

pugi::xpath_node_set CatalogIndexes::SelectOrderButtonBySeq_name(std::string_view seqName) {
  return SelectBySeqName(orderButtonRoot, "row", seqName);
}

pugi::xml_node CatalogIndexes::ObjectRoot(int friendType) const {
  switch (friendType) {
    case 1: return bgItemRoot;
    case 2: return object1ItemRoot;
    case 3: return object2ItemRoot;
    case 4: return animalItemRoot;
    case 5: return bubbleItemRoot;
    case 6: return textItemRoot;
    // Other numbers give a null node, which HasRoot would report as a missing root.
    default: return {};
  }
}

}  // namespace meow
