#pragma once

#include <cstdint>

namespace meow {

// The game's uniform random numbers (one generator for the process).
class Random {
 public:
  Random() = delete;

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A real in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Restarts the sequence (tests and reproducible runs).
  static void Seed(uint32_t seed);
};

}  // namespace meow
