/*
 * Validates the wheel's weights and turns them into a draw. Check reports the first problem it
 * finds, Cumulative builds running totals for the items on show, and Sector maps a number below
 * the last total to a sector index. The functions keep nothing between calls, so the totals given
 * to Sector must come from the current seeds.
 */
#include "game/WheelWeights.h"

#include "game/ItemSeedInfo.h"

namespace meow {
namespace {

bool AnyNegative(const std::vector<int>& weights) {
  for (int w : weights) {
    if (w < 0) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> WheelWeights::Check(const std::vector<int>& initPercentage,
                                               const std::vector<int>& sailerPercentage, size_t poolSize) {
  if (initPercentage.size() != static_cast<size_t>(ItemSeedInfo::All_SECTOR_COUNT)) {
    return "the wheel has " + std::to_string(initPercentage.size()) + " sector weights, not " +
           std::to_string(ItemSeedInfo::All_SECTOR_COUNT);
  }
  // Seeds index this table directly, so it needs one weight per pool item.
  if (sailerPercentage.size() != poolSize) {
    return "the wheel has " + std::to_string(sailerPercentage.size()) + " item weights for a pool of " +
           std::to_string(poolSize);
  }
  // A negative weight would make the running totals fall, while Sector relies on them never
  // decreasing.
  if (AnyNegative(initPercentage) || AnyNegative(sailerPercentage)) return "a wheel weight is negative";
  int missTotal = 0;
  for (int sector = 0; sector < ItemSeedInfo::All_SECTOR_COUNT; ++sector) {
    if (ItemSeedInfo::ItemSectorIndex(sector) < 0) missTotal += initPercentage[static_cast<size_t>(sector)];
  }
  int itemTotal = 0;
  for (int w : sailerPercentage) itemTotal += w;
  for (int sector : ItemSeedInfo::ITEM_SECTORS) itemTotal += initPercentage[static_cast<size_t>(sector)];
  // This covers the whole pool. The few items on show can still add up to 0, which is why
  // StartSpin tests its own total as well.
  if (missTotal + itemTotal <= 0) return "the wheel weights add up to 0";
  return std::nullopt;
}

std::vector<int> WheelWeights::Cumulative(const std::vector<int>& initPercentage,
                                          const std::vector<int>& sailerPercentage, const std::vector<int>& nowSeeds) {
  std::vector<int> percentage = initPercentage;
  for (size_t i = 0; i < ItemSeedInfo::ITEM_SECTORS.size() && i < nowSeeds.size(); ++i) {
    const auto sector = static_cast<size_t>(ItemSeedInfo::ITEM_SECTORS[i]);
    const int seed = nowSeeds[i];
    // A seed outside the table leaves the sector with its scene weight.
    if (seed >= 0 && static_cast<size_t>(seed) < sailerPercentage.size() && sector < percentage.size()) {
      percentage[sector] = sailerPercentage[static_cast<size_t>(seed)];
    }
  }
  // Weights 10, 0, 30 become 10, 10, 40.
  for (size_t k = 1; k < percentage.size(); ++k) percentage[k] += percentage[k - 1];
  return percentage;
}

int WheelWeights::Sector(const std::vector<int>& cumulative, int r) {
  for (size_t k = 0; k < cumulative.size(); ++k) {
    // The comparison is strict so that a sector of weight 0 is never drawn: with totals 10, 10,
    // 40, r = 9 gives sector 0 and r = 10 gives sector 2.
    if (r < cumulative[k]) return static_cast<int>(k);
  }
  return cumulative.empty() ? 0 : static_cast<int>(cumulative.size()) - 1;
}

}  // namespace meow
