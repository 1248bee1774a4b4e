#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/CollectionSet.h"
#include "data/OwnershipRecords.h"
#include "data/UserHave.h"

namespace meow {

// The user file (coins, dates, day count, bought bundles, collection
// progress) and the store, wheel and collection catalogs. Writers save the
// user file before returning and report failure as false.
class ProgressRecords : public OwnershipRecords {
 public:
  // Balances stop at plus or minus this many coins.
  static constexpr int kCoinCap = 999999999;

  // Failing reads log an error and return 0 / "" / false / empty.
  int LoadUserCoins(const SeqKey& coinSeq);
  bool SaveUserCoinsAdd(const SeqKey& coinSeq, int addCoins);
  bool SaveUserCoinsReduce(const SeqKey& coinSeq, int subCoins);
  std::string LoadUserDateTime(std::string_view dateTimeName);
  bool SaveUserDateTime(std::string_view dateTimeName, std::string_view dateTime);
  // Sets several times of the user file at once and saves it once.
  bool SaveUserDateTimes(std::initializer_list<std::pair<std::string_view, std::string_view>> times);
  int LoadUserDayCount();
  bool SaveUserDayCount(int dayCount);
  // Day count of the last attendance reward taken, -1 when none is recorded.
  int LoadDailyRewardDay();
  bool SaveDailyRewardDay(int dayCount);
  std::vector<int> LoadStoreBundleList();
  bool SaveStoreBundleOne(const SeqKey& bundleSeq);

  std::vector<pugi::xml_node> SelectAllUserCollections();
  pugi::xml_node SelectOneUserCollections(const SeqKey& collectionSeq);
  bool SaveCollectionIsOn(const SeqKey& collectionSeq, bool isOn);
  bool SaveCollectionIsClear(const SeqKey& collectionSeq, bool isClear);
  bool SaveCollectionLevelUp(const SeqKey& collectionSeq);
  // Catalog collections with the player's progress, paired by position; a
  // user file with fewer records gets default ones (saved).
  std::map<int, CollectionSet> LoadAllCollections();

  pugi::xml_node SelectOneStoreBundle(const SeqKey& bundleSeq);
  // Number of bundles in the store catalog.
  int StoreBundleCount();
  std::vector<UserHave> LoadAllBundleItem(const SeqKey& bundleSeq);
  bool LoadBundleRmWaterMark(const SeqKey& bundleSeq);
  bool LoadBundleRmAd(const SeqKey& bundleSeq);
  int LoadBundleCoin(const SeqKey& bundleSeq);
  int LoadBundleCash(const SeqKey& bundleSeq);
  std::string LoadBundleProductId(const SeqKey& bundleSeq);
  // Position of the first bundle offering the item (unlock sets included), or -1.
  int SelectBundleByItemSeq(std::string_view seqName, std::string_view itemSeq);
  static bool CheckNodeIsItem(pugi::xml_node tmpNode, std::string_view seqName, std::string_view itemSeq);

  std::vector<UserHave> LoadAllWheelItemSeed();

  // An item record (seq_name + the attribute it names).
  static UserHave ReadItemRecord(pugi::xml_node node);

 private:
  pugi::xml_node AppendDefaultCollectionRecord(int collectionSeq);
  pugi::xml_attribute CoinAttribute(const SeqKey& coinSeq);
  bool SaveUserCoins(const SeqKey& coinSeq, int64_t change);
  pugi::xml_attribute CollectionAttribute(const SeqKey& collectionSeq, const char* name);
  int BundleInt(const SeqKey& bundleSeq, const char* name);
};

}  // namespace meow
