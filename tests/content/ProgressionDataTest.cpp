/*
 * Checks that the store, wheel, collection and tab data refer to items that exist and that
 * restricted items have a way to be obtained. AllItems gathers each catalog into one map from
 * attribute name and code to unlock kind. Value reads the code out of a record, and Resolves
 * decides whether such a pair names something real. In the checks here, kind 2 is sold in a
 * bundle, 3 is a collection reward and 4 is a wheel prize.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ContentAssets.h"

namespace meow {
namespace {

// Every item of the catalogs by (table name, code), with its unlock kind.
std::map<std::pair<std::string, std::string>, int> AllItems() {
  std::map<std::pair<std::string, std::string>, int> items;
  pugi::xml_document parts = ContentAssets::Xml("xml/PartItemPosition.xml");
  for (pugi::xml_node row : parts.document_element().children()) {
    const std::string type = row.attribute("item_type").as_string();
    // Parts may leave the kind empty, and stoi would throw on that, so it is read as 0.
    items[{"item_seq", row.attribute("item_seq").as_string()}] = type.empty() ? 0 : std::stoi(type);
  }
  // The attribute name serves twice: it finds the code in the row and becomes the first half of
  // the map key, so equal codes in different catalogs stay apart.
  const std::pair<const char*, const char*> placed[] = {{"BGItemData", "bg_seq"},         {"Object1ItemData", "object1_seq"},
                                                        {"Object2ItemData", "object2_seq"}, {"AnimalItemData", "animal_seq"},
                                                        {"TextItemData", "text_seq"},       {"BubbleItemData", "bubble_seq"}};
  for (const auto& [file, attr] : placed) {
    pugi::xml_document doc = ContentAssets::Xml(std::string("xml/") + file + ".xml");
    for (pugi::xml_node row : doc.document_element().children("row"))
      items[{attr, row.attribute(attr).as_string()}] = row.attribute("item_type").as_int();
  }
  return items;
}

std::set<std::string> PartCodes() {
  std::set<std::string> codes;
  for (const auto& [key, type] : AllItems())
    if (key.first == "item_seq") codes.insert(key.second);
  return codes;
}

// Whether an item record names something that exists (an item, a tab or an unlock set).
bool Resolves(const std::string& seqName, const std::string& value) {
  // Kept after the first call, since Resolves runs once per record and rebuilding would parse all
  // the catalogs each time.
  static const auto items = AllItems();
  static const auto codes = PartCodes();
  // These three names stand for groups of parts rather than one item, so they are matched on
  // pieces of the six-digit codes.
  if (seqName == "order_seq" || seqName == "eyes_seq" || seqName == "hair_seq") {
    const std::set<std::string> groups = seqName == "order_seq" ? std::set<std::string>{value.substr(0, 3)}
                                         : seqName == "eyes_seq" ? std::set<std::string>{"013", "014"}
                                                                  : std::set<std::string>{"004", "018", "021"};
    for (const std::string& c : codes) {
      // The value must be the whole three-digit order, so 013 is matched by 013100 while 13 is
      // not.
      if (seqName == "order_seq" && c.substr(0, 3) == value) return true;
      // Here the value is a sprite number: for eyes_seq, 100 is matched by 013100 or 014100. One
      // part in any of the groups is enough.
      if (seqName != "order_seq" && groups.count(c.substr(0, 3)) && c.substr(3) == value) return true;
    }
    return false;
  }
  // Takes a single digit from 1 to 6.
  if (seqName == "obj_type_seq") return value.size() == 1 && value[0] >= '1' && value[0] <= '6';
  return items.count({seqName, value}) > 0;
}

// The record names its own value attribute: with seq_name set to item_seq, the result is whatever
// item_seq holds. An absent attribute gives an empty string.
std::string Value(pugi::xml_node record) {
  return record.attribute(record.attribute("seq_name").as_string()).as_string();
}

TEST(ProgressionData, BundlesAreNumberedInOrderAndGrantExistingItems) {
  pugi::xml_document store = ContentAssets::Xml("xml/StoreItemData.xml");
  int i = 0;
  for (pugi::xml_node bundle : store.document_element().children()) {
    EXPECT_STREQ(bundle.name(), "BUNDLE");
    // The number must equal the position in the file, so gaps, repeats and reordering all fail.
    EXPECT_EQ(bundle.attribute("bundle_seq").as_int(), i) << "bundle position " << i;
    EXPECT_TRUE(bundle.attribute("coin") && bundle.attribute("cash") && bundle.attribute("product_id"));
    for (pugi::xml_node item : bundle.children("HAVE_ITEM"))
      EXPECT_TRUE(Resolves(item.attribute("seq_name").as_string(), Value(item)))
          << "bundle " << i << ": " << item.attribute("seq_name").as_string() << " " << Value(item);
    ++i;
  }
  // An exact count, so adding or removing a bundle means changing this number.
  EXPECT_EQ(i, 12);
  // Looks a bundle up by number. A missing child or attribute reads as False, so only the exact
  // text True turns the flag on.
  auto flag = [&](int n, const char* child, const char* attr) {
    pugi::xml_node b = store.document_element().find_child_by_attribute("BUNDLE", "bundle_seq", std::to_string(n).c_str());
    return std::string(b.child(child).attribute(attr).as_string("False")) == "True";
  };
  EXPECT_TRUE(flag(0, "AD", "rm_ad"));
  EXPECT_TRUE(flag(1, "WATER_MARK", "rm_water_mark"));
  EXPECT_FALSE(flag(1, "AD", "rm_ad"));
}

TEST(ProgressionData, EveryStoreItemIsSoldAndEveryPaidTabIsInABundle) {
  pugi::xml_document store = ContentAssets::Xml("xml/StoreItemData.xml");
  // Holds every pair of attribute name and code that some bundle grants.
  std::set<std::pair<std::string, std::string>> granted;
  for (pugi::xpath_node found : store.document_element().select_nodes("BUNDLE/HAVE_ITEM"))
    granted.insert({found.node().attribute("seq_name").as_string(), Value(found.node())});
  for (const auto& [key, type] : AllItems())
    if (type == 2) {
      // Compares exact pairs, so a store item must be listed itself; a bundle that grants the
      // whole tab does not count.
      EXPECT_TRUE(granted.count(key)) << key.first << " " << key.second << " is a store item no bundle grants";
    }
  pugi::xml_document tabs = ContentAssets::Xml("xml/OrderButtonData.xml");
  std::set<std::string> screens;
  for (pugi::xml_node row : tabs.document_element().children("row")) {
    const std::string seqName = row.attribute("seq_name").as_string();
    screens.insert(seqName);
    EXPECT_TRUE(Resolves(seqName, Value(row))) << seqName << " " << Value(row);
    // The tab has to be granted as a tab, under the same attribute name. Granting the items inside
    // it would not satisfy this.
    EXPECT_TRUE(granted.count({seqName, Value(row)})) << "paid tab " << seqName << " " << Value(row) << " is in no bundle";
  }
  // Both screens must have a paid tab, and no other attribute name may appear.
  EXPECT_EQ(screens, (std::set<std::string>{"order_seq", "obj_type_seq"}));
}

TEST(ProgressionData, EveryUnlockKindIsUsedOnBothScreens) {
  std::set<int> parts, placed;
  // Parts are the items keyed by item_seq, and everything else goes to the placed set.
  for (const auto& [key, type] : AllItems()) (key.first == "item_seq" ? parts : placed).insert(type);
  // Parts must use exactly the kinds 0 to 5, while the placed items are only checked for having
  // each of them.
  EXPECT_EQ(parts, (std::set<int>{0, 1, 2, 3, 4, 5}));
  for (int type : {0, 1, 2, 3, 4, 5}) EXPECT_TRUE(placed.count(type)) << "placed items lack unlock kind " << type;
}

TEST(ProgressionData, WheelPoolHasTwelvePicturedWheelPrizes) {
  pugi::xml_document seeds = ContentAssets::Xml("xml/ItemSeedData.xml");
  const auto items = AllItems();
  const auto& atlas = ContentAssets::UiAtlas();
  int count = 0;
  for (pugi::xml_node seed : seeds.document_element().child("FORTUNE_WHEEL_SEED").children()) {
    ++count;
    // Wheel seeds keep the code in item_seq whatever seq_name says, so Value, which follows
    // seq_name, is not used here.
    const std::pair<std::string, std::string> key{seed.attribute("seq_name").as_string(), seed.attribute("item_seq").as_string()};
    auto it = items.find(key);
    // The kind is read through the iterator next, so an unknown prize has to stop the test.
    ASSERT_NE(it, items.end()) << key.first << " " << key.second;
    EXPECT_EQ(it->second, 4) << key.second << " is not a wheel item";
    // the wheel shows the prize by its code; parts also have their sprite name
    EXPECT_TRUE(atlas.count(key.second)) << "no picture for prize " << key.second;
  }
  EXPECT_GE(count, 12);
}

// A wheel item can be won and a collection-reward item can be earned.
TEST(ProgressionData, WheelAndRewardItemsCanBeObtained) {
  pugi::xml_document seeds = ContentAssets::Xml("xml/ItemSeedData.xml");
  pugi::xml_document collections = ContentAssets::Xml("xml/CollectionData.xml");
  // Both sets use the same pair as the AllItems keys, so they can be searched directly.
  std::set<std::pair<std::string, std::string>> prizes, rewards;
  for (pugi::xml_node seed : seeds.document_element().child("FORTUNE_WHEEL_SEED").children())
    prizes.insert({seed.attribute("seq_name").as_string(), seed.attribute("item_seq").as_string()});
  for (pugi::xpath_node r : collections.document_element().select_nodes("Collections/Collection/RewardItem"))
    rewards.insert({r.node().attribute("seq_name").as_string(), Value(r.node())});
  // Goes from the catalogs to the sources, the opposite direction to the wheel pool test, and so
  // finds an item that nothing hands out.
  for (const auto& [key, type] : AllItems()) {
    if (type == 4) {
      EXPECT_TRUE(prizes.count(key)) << key.first << " " << key.second << " is a wheel item missing from the pool";
    }
    if (type == 3) {
      EXPECT_TRUE(rewards.count(key)) << key.first << " " << key.second << " is a reward item no collection gives";
    }
  }
}

TEST(ProgressionData, CollectionsResolveAndMatchThePackagedUserFile) {
  pugi::xml_document collections = ContentAssets::Xml("xml/CollectionData.xml");
  pugi::xml_document user = ContentAssets::Xml("xml/User.xml");
  std::vector<int> seqs;
  for (pugi::xml_node col : collections.document_element().child("Collections").children("Collection")) {
    seqs.push_back(col.attribute("collection_seq").as_int());
    pugi::xml_node reward = col.child("RewardItem");
    // Each collection needs a reward before its reference can be resolved.
    ASSERT_TRUE(reward);
    EXPECT_TRUE(Resolves(reward.attribute("seq_name").as_string(), Value(reward))) << Value(reward);
    int stages = 0;
    for (pugi::xml_node stage : col.children("CollectionItem")) {
      ++stages;
      // Checks the stage's own item as well as each item it requires, since both use the same kind
      // of reference.
      EXPECT_TRUE(Resolves(stage.attribute("seq_name").as_string(), Value(stage))) << Value(stage);
      for (pugi::xml_node req : stage.children("RequireItem"))
        EXPECT_TRUE(Resolves(req.attribute("seq_name").as_string(), Value(req))) << Value(req);
    }
    if (seqs.back() == 0) {
      // Only collection 0 has to be this long; the others may have fewer stages.
      EXPECT_GE(stages, 3) << "collection 0 has several stages";
    }
  }
  ASSERT_FALSE(seqs.empty());
  // The first collection in the file must be number 0, the one the final reward check reads.
  EXPECT_EQ(seqs.front(), 0);
  std::vector<int> infos;
  for (pugi::xml_node info : user.document_element().child("Collections").children("Collection_Info"))
    infos.push_back(info.attribute("collection_seq").as_int());
  // Comparing the lists as they stand makes a missing, extra or reordered entry in the user file
  // fail.
  EXPECT_EQ(infos, seqs) << "one Collection_Info per collection, in catalog order";
  // the reward of the live collection is a collection-reward part
  pugi::xml_node reward = collections.document_element().child("Collections").child("Collection").child("RewardItem");
  // at throws if the reward is not a single catalog item, so a group reference would fail here
  // even though Resolves accepts it.
  EXPECT_EQ(AllItems().at({reward.attribute("seq_name").as_string(), Value(reward)}), 3);
}

}  // namespace
}  // namespace meow
