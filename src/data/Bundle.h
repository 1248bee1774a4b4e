/*
 * Plain data without checks; a default bundle has zero amounts, both flags off and no items.
 */
#pragma once

#include <string>
#include <vector>

#include "data/UserHave.h"

namespace meow {

// A store bundle.
struct Bundle {
  int bundleSeq = 0;
  int coin = 0;
  int cash = 0;
  std::string productId;
  bool rmWaterMark = false;
  bool rmAD = false;
  std::vector<UserHave> listBundleItem;
};

}  // namespace meow
