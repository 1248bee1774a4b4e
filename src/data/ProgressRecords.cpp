/*
 * Reads and changes the player's progress in the user file, and answers questions about the store,
 * wheel and collection catalogs. Its methods work directly on XML nodes held by the base class, so
 * a change is visible to later reads as soon as the attribute is set. Writers find their node
 * first, give up with false if it is absent, then change it and end in `SaveUser`. Reads log most
 * missing or unreadable values and fall back to a neutral result.
 */
#include "data/ProgressRecords.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "data/ParseItemSeq.h"
#include "data/TableName.h"
#include "data/XmlValue.h"
#include "engine/base/Log.h"

namespace meow {
namespace {

const char* const kDateTimeNames[] = {"FirstDateTime", "PrevDateTime", "StartDateTime"};

// Limits the time methods to the three known elements, so that siblings such as `DayCount` and
// `DailyReward` can't be read or written as times.
bool IsDateTimeName(std::string_view name) {
  for (const char* known : kDateTimeNames) {
    if (name == known) return true;
  }
  return false;
}

void Missing(const std::string& what) { Log::Error("XMLManager: " + what + " not found"); }

}  // namespace

// The lookup takes two steps: `seq_name` holds the name of another attribute, and that attribute
// holds the number. With seq_name="abc" and abc="5" the record is "abc" and "5". A null node or a
// missing `seq_name` leaves the number unset.
UserHave ProgressRecords::ReadItemRecord(pugi::xml_node node) {
  UserHave record;
  record.seqName = node.attribute("seq_name").value();
  if (!record.seqName.empty()) record.itemSeq = node.attribute(record.seqName.c_str()).value();
  return record;
}

// Returns a balance attribute only after its text has parsed as an integer, otherwise a null one.
// The two callers rely on this when they dereference `ParseInt` without a check of their own.
pugi::xml_attribute ProgressRecords::CoinAttribute(const SeqKey& coinSeq) {
  pugi::xml_attribute have = SelectNode(nodeCoins, "HaveCoins", "coin_seq", coinSeq).attribute("have");
  if (!have || !XmlValue::ParseInt(have.value())) {
    Missing("a readable balance for coin_seq " + coinSeq.Text());
    return {};
  }
  return have;
}

int ProgressRecords::LoadUserCoins(const SeqKey& coinSeq) {
  pugi::xml_attribute have = CoinAttribute(coinSeq);
  return have ? *XmlValue::ParseInt(have.value()) : 0;
}

bool ProgressRecords::SaveUserCoins(const SeqKey& coinSeq, int64_t change) {
  pugi::xml_attribute have = CoinAttribute(coinSeq);
  if (!have) return false;
  // The sum is made in 64 bits and clamped before it is narrowed, so it can't overflow an int:
  // 999999990 plus 50 is stored as 999999999. The lower bound is negative, so a balance of 30
  // reduced by 50 becomes -20; whether the player can afford something has to be decided before
  // this call.
  const int64_t balance = std::clamp<int64_t>(*XmlValue::ParseInt(have.value()) + change, -kCoinCap, kCoinCap);
  have.set_value(static_cast<int>(balance));
  return SaveUser();
}

bool ProgressRecords::SaveUserCoinsAdd(const SeqKey& coinSeq, int addCoins) { return SaveUserCoins(coinSeq, addCoins); }

bool ProgressRecords::SaveUserCoinsReduce(const SeqKey& coinSeq, int subCoins) {
  // Widened before the sign is flipped, because negating the smallest int would overflow.
  return SaveUserCoins(coinSeq, -static_cast<int64_t>(subCoins));
}

std::string ProgressRecords::LoadUserDateTime(std::string_view dateTimeName) {
  pugi::xml_attribute time;
  // An unknown name leaves the attribute null, so it ends in the same error as an absent element.
  if (IsDateTimeName(dateTimeName)) time = nodeDateTime.child(std::string(dateTimeName).c_str()).attribute("time");
  if (!time) {
    Missing("DateTime/" + std::string(dateTimeName));
    return {};
  }
  return time.value();
}

bool ProgressRecords::SaveUserDateTime(std::string_view dateTimeName, std::string_view dateTime) {
  return SaveUserDateTimes({{dateTimeName, dateTime}});
}

// Works in two passes: all nodes are looked up before the first one is changed, so a wrong name in
// the list leaves every time as it was. If a name occurs twice, its last value stays.
bool ProgressRecords::SaveUserDateTimes(std::initializer_list<std::pair<std::string_view, std::string_view>> times) {
  std::vector<pugi::xml_node> nodes;
  for (const auto& [name, time] : times) {
    pugi::xml_node node;
    if (IsDateTimeName(name)) node = nodeDateTime.child(std::string(name).c_str());
    if (!node) {
      Missing("DateTime/" + std::string(name));
      return false;
    }
    nodes.push_back(node);
  }
  auto node = nodes.begin();
  // `nodes` was filled in the order of `times`, so both advance together.
  for (const auto& entry : times) AttributeOrAppend(*node++, "time").set_value(std::string(entry.second).c_str());
  return SaveUser();
}

int ProgressRecords::LoadUserDayCount() {
  const auto value = XmlValue::ParseInt(nodeDateTime.child("DayCount").attribute("day_count").value());
  if (!value) {
    Missing("a readable DayCount");
    return 0;
  }
  return *value;
}

// Needs an existing `DayCount` element, unlike `SaveDailyRewardDay`, which creates its element on
// first use.
bool ProgressRecords::SaveUserDayCount(int dayCount) {
  pugi::xml_node node = nodeDateTime.child("DayCount");
  if (!node) {
    Missing("DayCount");
    return false;
  }
  AttributeOrAppend(node, "day_count").set_value(dayCount);
  return SaveUser();
}

int ProgressRecords::LoadDailyRewardDay() {
  pugi::xml_attribute day = nodeDateTime.child("DailyReward").attribute("claimed_day");
  // -1 rather than 0, so that "nothing claimed" can't be confused with a claim on day count 0.
  if (!day) return -1;  // older user files: nothing taken yet
  const auto value = XmlValue::ParseInt(day.value());
  if (!value) {
    Missing("a readable DailyReward claimed_day");
    return -1;
  }
  return *value;
}

bool ProgressRecords::SaveDailyRewardDay(int dayCount) {
  if (!nodeDateTime) {
    Missing("DateTime");
    return false;
  }
  pugi::xml_node node = nodeDateTime.child("DailyReward");
  if (!node) node = nodeDateTime.append_child("DailyReward");
  AttributeOrAppend(node, "claimed_day").set_value(dayCount);
  return SaveUser();
}

std::vector<int> ProgressRecords::LoadStoreBundleList() {
  std::vector<int> bundles;
  for (pugi::xml_node bundle : nodeHaveBundle.children()) {
    const auto value = XmlValue::ParseInt(bundle.attribute("bundle_seq").value());
    if (!value) {
      Missing("a readable bundle_seq in HaveBundle");
      // One unreadable entry discards the whole list, so callers never get a partial one.
      return {};
    }
    bundles.push_back(*value);
  }
  return bundles;
}

bool ProgressRecords::SaveStoreBundleOne(const SeqKey& bundleSeq) {
  if (!nodeHaveBundle) {
    Missing("HaveBundle");
    return false;
  }
  const auto number = XmlValue::ParseInt(bundleSeq.Text());
  if (!number) {
    Log::Error("XMLManager: \"" + bundleSeq.Text() + "\" is not a bundle number");
    return false;
  }
  // A bundle already recorded counts as success and is neither added again nor saved, so repeating
  // the call is harmless.
  if (SelectNode(nodeHaveBundle, "BUNDLE", "bundle_seq", bundleSeq)) return true;
  nodeHaveBundle.append_child("BUNDLE").append_attribute("bundle_seq").set_value(*number);
  return SaveUser();
}

std::vector<pugi::xml_node> ProgressRecords::SelectAllUserCollections() {
  std::vector<pugi::xml_node> records;
  for (pugi::xml_node record : nodeCollections.children("Collection_Info")) records.push_back(record);
  return records;
}

pugi::xml_node ProgressRecords::SelectOneUserCollections(const SeqKey& collectionSeq) {
  for (pugi::xml_node record : nodeCollections.children("Collection_Info")) {
    // The numbers are compared as text, so "07" doesn't find a record written as "7".
    if (collectionSeq.Text() == record.attribute("collection_seq").value()) return record;
  }
  return {};
}

// Gives the setters an attribute they can write to. A missing record is an error, but a missing
// attribute on an existing record is appended with an empty value.
pugi::xml_attribute ProgressRecords::CollectionAttribute(const SeqKey& collectionSeq, const char* name) {
  pugi::xml_node record = SelectOneUserCollections(collectionSeq);
  if (!record) {
    Missing("Collection_Info " + collectionSeq.Text());
    return {};
  }
  pugi::xml_attribute attribute = record.attribute(name);
  return attribute ? attribute : record.append_attribute(name);
}

bool ProgressRecords::SaveCollectionIsOn(const SeqKey& collectionSeq, bool isOn) {
  pugi::xml_attribute attribute = CollectionAttribute(collectionSeq, "is_on");
  if (!attribute) return false;
  attribute.set_value(XmlValue::BoolText(isOn));
  return SaveUser();
}

bool ProgressRecords::SaveCollectionIsClear(const SeqKey& collectionSeq, bool isClear) {
  pugi::xml_attribute attribute = CollectionAttribute(collectionSeq, "is_clear");
  if (!attribute) return false;
  attribute.set_value(XmlValue::BoolText(isClear));
  return SaveUser();
}

bool ProgressRecords::SaveCollectionLevelUp(const SeqKey& collectionSeq) {
  pugi::xml_attribute attribute = CollectionAttribute(collectionSeq, "level");
  if (!attribute) return false;
  const auto level = XmlValue::ParseInt(attribute.value());
  if (!level) {
    Missing("a readable level of collection " + collectionSeq.Text());
    return false;
  }
  attribute.set_value(*level + 1);
  return SaveUser();
}

// Only changes the tree in memory; `LoadAllCollections` saves once after its loop. The attributes
// are the ones that loop reads back right after the call.
pugi::xml_node ProgressRecords::AppendDefaultCollectionRecord(int collectionSeq) {
  pugi::xml_node record = nodeCollections.append_child("Collection_Info");
  record.append_attribute("collection_seq").set_value(collectionSeq);
  record.append_attribute("is_on").set_value(XmlValue::BoolText(false));
  record.append_attribute("is_clear").set_value(XmlValue::BoolText(false));
  record.append_attribute("level").set_value(0);
  return record;
}

// Walks the catalog and pairs its entry number i with the user's record number i. The user
// record's own `collection_seq` isn't compared, so the order of both lists matters: a catalog
// entry inserted in the middle would take the progress of the one it displaced. An unreadable or
// repeated value anywhere gives an empty map instead of a partial one.
std::map<int, CollectionSet> ProgressRecords::LoadAllCollections() {
  std::map<int, CollectionSet> result;
  std::vector<pugi::xml_node> progress = SelectAllUserCollections();
  bool appended = false;
  size_t i = 0;
  for (pugi::xml_node entry : collections.children("Collection")) {
    const auto seq = XmlValue::ParseInt(entry.attribute("collection_seq").value());
    if (!seq) {
      Missing("a readable collection_seq of catalog collection " + std::to_string(i));
      return {};
    }
    if (i >= progress.size()) {
      // An older user file or a catalog update: the player has not started this collection.
      if (!nodeCollections) {
        Missing("Collections of the user file");
        return {};
      }
      Log::Warning("XMLManager: the user file has no Collection_Info " + std::to_string(i) + "; starting it empty");
      // Appending keeps `progress` in step with `i`. With three user records and five catalog
      // entries, the entries at 3 and 4 each add a record, which is then read like a stored one.
      progress.push_back(AppendDefaultCollectionRecord(*seq));
      appended = true;
    }
    pugi::xml_node record = progress[i++];
    const auto isOn = XmlValue::ParseBool(record.attribute("is_on").value());
    const auto isClear = XmlValue::ParseBool(record.attribute("is_clear").value());
    const auto level = XmlValue::ParseInt(record.attribute("level").value());
    if (!isOn || !isClear || !level) {
      // `i` has already moved on, so the entry being read is `i - 1`.
      Missing("readable values of collection " + std::to_string(i - 1));
      return {};
    }
    CollectionSet set;
    set.collectionSeq = *seq;
    set.isOn = *isOn;
    set.isClear = *isClear;
    set.level = *level;
    std::vector<UserHave> levelItems;
    std::map<UserHave, std::vector<UserHave>> required;
    for (pugi::xml_node levelItem : entry.children("CollectionItem")) {
      const UserHave levelRecord = ReadItemRecord(levelItem);
      std::vector<UserHave> needs;
      for (pugi::xml_node need : levelItem.children("RequireItem")) needs.push_back(ReadItemRecord(need));
      levelItems.push_back(levelRecord);
      // Requirements are keyed by level item, so a repeated item within a collection would lose
      // one of its requirement lists; it is refused instead.
      if (!required.emplace(levelRecord, std::move(needs)).second) {
        Log::Error("XMLManager: collection " + std::to_string(*seq) + " repeats the level item " +
                   levelRecord.itemSeq);
        return {};
      }
    }
    set.SetColItemSeq(std::move(levelItems));
    set.SetReqItemSeq(std::move(required));
    set.SetRewardSeq(ReadItemRecord(entry.child("RewardItem")));
    if (!result.emplace(*seq, std::move(set)).second) {
      Log::Error("XMLManager: collection number " + std::to_string(*seq) + " is used twice");
      return {};
    }
  }
  // Saved once for all added records. A failed save is only a warning, because the result is
  // complete and the records are in the tree.
  if (appended && !SaveUser()) Log::Warning("XMLManager: the added collection records stay in memory only");
  return result;
}

pugi::xml_node ProgressRecords::SelectOneStoreBundle(const SeqKey& bundleSeq) {
  return SelectNode(storeItemRoot, "BUNDLE", "bundle_seq", bundleSeq);
}

int ProgressRecords::StoreBundleCount() {
  const auto bundles = storeItemRoot.children("BUNDLE");
  return static_cast<int>(std::distance(bundles.begin(), bundles.end()));
}

std::vector<UserHave> ProgressRecords::LoadAllBundleItem(const SeqKey& bundleSeq) {
  std::vector<UserHave> items;
  // An unknown bundle yields a null node, whose child range is empty in pugixml, so the result is
  // an empty list without a log entry.
  for (pugi::xml_node record : SelectOneStoreBundle(bundleSeq).children("HAVE_ITEM")) {
    items.push_back(ReadItemRecord(record));
  }
  return items;
}

bool ProgressRecords::LoadBundleRmWaterMark(const SeqKey& bundleSeq) {
  pugi::xml_node bundle = SelectOneStoreBundle(bundleSeq);
  if (!bundle) Missing("store bundle " + bundleSeq.Text());
  // Reached for an absent bundle too: pugixml lets a null node be queried and returns empty text.
  // A bundle that exists but has no readable flag gives false without a log entry.
  return XmlValue::ParseBool(bundle.child("WATER_MARK").attribute("rm_water_mark").value()).value_or(false);
}

bool ProgressRecords::LoadBundleRmAd(const SeqKey& bundleSeq) {
  pugi::xml_node bundle = SelectOneStoreBundle(bundleSeq);
  if (!bundle) Missing("store bundle " + bundleSeq.Text());
  return XmlValue::ParseBool(bundle.child("AD").attribute("rm_ad").value()).value_or(false);
}

// An absent bundle and an unreadable attribute both end in the same error and 0, so the result
// alone can't tell them from a stored 0.
int ProgressRecords::BundleInt(const SeqKey& bundleSeq, const char* name) {
  const auto value = XmlValue::ParseInt(SelectOneStoreBundle(bundleSeq).attribute(name).value());
  if (!value) {
    Missing(std::string("a readable \"") + name + "\" of store bundle " + bundleSeq.Text());
    return 0;
  }
  return *value;
}

int ProgressRecords::LoadBundleCoin(const SeqKey& bundleSeq) { return BundleInt(bundleSeq, "coin"); }
int ProgressRecords::LoadBundleCash(const SeqKey& bundleSeq) { return BundleInt(bundleSeq, "cash"); }

std::string ProgressRecords::LoadBundleProductId(const SeqKey& bundleSeq) {
  pugi::xml_attribute id = SelectOneStoreBundle(bundleSeq).attribute("product_id");
  if (!id) Missing("product_id of store bundle " + bundleSeq.Text());
  return id.value();
}

int ProgressRecords::SelectBundleByItemSeq(std::string_view seqName, std::string_view itemSeq) {
  int index = 0;
  for (pugi::xml_node bundle : storeItemRoot.children()) {
    // The index counts the element children of the store root whatever their name, whereas
    // `StoreBundleCount` counts `BUNDLE` elements only. Other node types must not advance it.
    if (bundle.type() != pugi::node_element) continue;
    for (pugi::xml_node record : bundle.children("HAVE_ITEM")) {
      if (CheckNodeIsItem(record, seqName, itemSeq)) return index;
    }
    ++index;
  }
  return -1;
}

// Tests whether a record grants an item, either by naming it exactly or by covering a group it
// belongs to. The group rules apply only to a `TableName::Item` query; otherwise `g` stays empty
// and matches none of them.
bool ProgressRecords::CheckNodeIsItem(pugi::xml_node tmpNode, std::string_view seqName, std::string_view itemSeq) {
  const std::string_view recordTable = tmpNode.attribute("seq_name").value();
  const auto value = [&](std::string_view attribute) {
    return std::string_view(tmpNode.attribute(std::string(attribute).c_str()).value());
  };
  // The check for an empty table stops a record without `seq_name` from matching an empty query.
  if (recordTable == seqName && !recordTable.empty() && value(recordTable) == itemSeq) return true;
  std::string g, n;
  if (seqName == TableName::Item) {
    g = ParseItemSeq::SplitItemSeq1(itemSeq);
    n = ParseItemSeq::SplitItemSeq2(itemSeq);
  }
  // A record of a whole draw order covers the items with that group code: "021" covers "021100".
  if (recordTable == TableName::Order && seqName == TableName::Item && value(TableName::Order) == g) return true;
  // Eye and hair records hold just the sprite number, shared by several groups. Item "013005"
  // splits into "013" and "005" and matches an eyes record "005"; the comparison is textual, so a
  // record "5" would not match.
  if ((g == "013" || g == "014") && recordTable == TableName::Eyes && value(TableName::Eyes) == n) return true;
  if ((g == "004" || g == "018" || g == "021") && recordTable == TableName::Hair) return value(TableName::Hair) == n;
  return false;
}

std::vector<UserHave> ProgressRecords::LoadAllWheelItemSeed() {
  std::vector<UserHave> seeds;
  for (pugi::xml_node entry : itemSeedRoot.child("FORTUNE_WHEEL_SEED").children()) {
    if (entry.type() != pugi::node_element) continue;
    // Seeds keep their number under the fixed name `item_seq`, so `ReadItemRecord` doesn't fit
    // here.
    seeds.push_back({entry.attribute("seq_name").value(), entry.attribute("item_seq").value()});
  }
  return seeds;
}

}  // namespace meow
