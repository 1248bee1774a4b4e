/*
 * Loads the wheel's prize pool through XMLManager and draws which pool items the item sectors
 * show. Init fills the pool and makes the first draw; SetRandomWheelSeed can draw again from the
 * same pool, and SectorSeed reads the result by sector number.
 */
#include "game/ItemSeedInfo.h"

#include "data/XMLManager.h"
#include "game/Random.h"

namespace meow {

void ItemSeedInfo::Init() {
  XMLManager* xml = XMLManager::Instance();
  listFortuneWheel = xml ? xml->LoadAllWheelItemSeed() : std::vector<UserHave>{};
  SetRandomWheelSeed();
}

void ItemSeedInfo::SetRandomWheelSeed() {
  XMLManager* xml = XMLManager::Instance();
  std::vector<int> notOwned;
  for (size_t i = 0; i < listFortuneWheel.size(); ++i) {
    const UserHave& item = listFortuneWheel[i];
    if (xml && !xml->CheckIsHave(item.seqName, item.itemSeq)) notOwned.push_back(static_cast<int>(i));
  }
  nowSeeds.clear();
  for (size_t sector = 0; sector < ITEM_SECTORS.size(); ++sector) {
    const int count = static_cast<int>(notOwned.size());
    // Draws are independent, so one item can fill several sectors. Range excludes count, which
    // keeps the index inside notOwned.
    nowSeeds.push_back(count == 0 ? -1 : notOwned[static_cast<size_t>(Random::Range(0, count))]);
  }
}

int ItemSeedInfo::ItemSectorIndex(int sector) {
  for (size_t i = 0; i < ITEM_SECTORS.size(); ++i) {
    if (ITEM_SECTORS[i] == sector) return static_cast<int>(i);
  }
  return -1;
}

int ItemSeedInfo::SectorSeed(int sector) {
  const int i = ItemSectorIndex(sector);
  // The size check also covers nowSeeds being empty before the first draw.
  return i >= 0 && static_cast<size_t>(i) < nowSeeds.size() ? nowSeeds[static_cast<size_t>(i)] : -1;
}

}  // namespace meow
