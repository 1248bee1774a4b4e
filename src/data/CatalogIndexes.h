#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/CharPart.h"
#include "data/CharPartItemPos.h"
#include "data/FileOrderMap.h"
#include "data/ItemPart.h"
#include "data/XmlDocuments.h"

namespace meow {

// The catalog read into records and indexes (built once at start-up), and
// the catalog lookups.
class CatalogIndexes : public XmlDocuments {
 public:
  std::unordered_map<std::string, CharPartItem> allPartItemDic;
  std::unordered_map<std::string, CharPartItemPos> allPartPosDic;
  // Group code -> (sprite number -> part), inner maps in file order.
  std::map<int, FileOrderMap<CharPartPtr>> listAllPartDic;
  std::map<int, std::vector<int>> listAllPartKeysDic;
  // FriendType 1-6 -> (item number -> item), inner maps in file order.
  std::map<int, FileOrderMap<ItemPart>> listAllObjDic;
  std::map<int, std::vector<int>> listAllObjKeysDic;

  // Start-up loaders; false (with an error log) stops the read phase.
  bool LoadAllPartItem();
  bool LoadAllPositionItem();
  // Takes the "row" parts that LoadAllPartItem found with this "part_order"
  // text, in file order (the rows the part-order selection finds).
  bool LoadCharPartItemByPart_Order(OrderType partOrder);
  bool LoadAllObj();

  pugi::xpath_node_set SelectAllPartItemByPart_OrderList(int partOrder);
  // A new part record for a catalog code, its link chain resolved; null
  // (with an error log) when the code, its position row or a link is unknown.
  CharPartPtr UsePartByItemSeq(std::string_view itemSeq);
  CharPartPtr UsePart(const CharPartItem& charPartItem);

  pugi::xpath_node_set SelectAllBGItem();
  pugi::xpath_node_set SelectAllObject1Item();
  pugi::xpath_node_set SelectAllObject2Item();
  pugi::xpath_node_set SelectAllAnimalItem();
  pugi::xpath_node_set SelectAllBubbleItem();
  pugi::xpath_node_set SelectAllTextItem();

  // True when the tab must be bought.
  bool IsCostOrderButton(std::string_view seqName, std::string_view itemSeq);
  pugi::xpath_node_set SelectOrderButtonBySeq_name(std::string_view seqName);

  // Owned advert pieces (0-3) of an item; supplied by the ownership layer.
  virtual int CheckAdCount(std::string_view seqName, std::string_view itemSeq) = 0;

  // Catalog root of a placed-object kind 1-6.
  pugi::xml_node ObjectRoot(int friendType) const;

 private:
  CharPartPtr BuildPart(const CharPartItem& item, std::vector<std::string_view>& chain);

  // "part_order" value -> the parts of the "row" children whose text is that
  // value in plain decimal, in file order; filled by LoadAllPartItem so that
  // each draw order's entry needs no search of the whole file.
  std::unordered_map<int, std::vector<const CharPartItem*>> partRowsByOrder;
};

}  // namespace meow
