#pragma once

#include <optional>
#include <string>
#include <vector>

namespace meow {

// The weighted sector draw of the fortune wheel: scene weights per sector,
// an item sector weighted by the item it shows.
class WheelWeights {
 public:
  WheelWeights() = delete;

  // What is wrong with the weights for a pool of `poolSize` items, or nothing.
  static std::optional<std::string> Check(const std::vector<int>& initPercentage,
                                          const std::vector<int>& sailerPercentage, size_t poolSize);
  // Running totals of the sector weights for the items on show.
  static std::vector<int> Cumulative(const std::vector<int>& initPercentage, const std::vector<int>& sailerPercentage,
                                     const std::vector<int>& nowSeeds);
  // The smallest sector k with r < cumulative[k] (r in [0, total)).
  static int Sector(const std::vector<int>& cumulative, int r);
};

}  // namespace meow
