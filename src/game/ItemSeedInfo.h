#pragma once

#include <array>
#include <vector>

#include "data/UserHave.h"

namespace meow {

// The fortune wheel's prize pool and the four pool items on show.
class ItemSeedInfo {
 public:
  ItemSeedInfo() = delete;

  static constexpr int All_SECTOR_COUNT = 8;
  // The sectors that carry items; entry i shows pool item nowSeeds[i].
  static constexpr std::array<int, 4> ITEM_SECTORS = {0, 2, 4, 6};

  static inline std::vector<UserHave> listFortuneWheel;
  // Pool index per item sector, or -1 when no pool item is left to win.
  static inline std::vector<int> nowSeeds;

  static void Init();
  // Draws the four items on show, each uniformly among the pool items the
  // player does not own (so the wheel never offers what cannot be won).
  static void SetRandomWheelSeed();
  // The item sector index of a sector, or -1 for a miss sector.
  static int ItemSectorIndex(int sector);
  // The pool item a sector shows, or -1 (a miss sector, or nothing left to win).
  static int SectorSeed(int sector);
};

}  // namespace meow
