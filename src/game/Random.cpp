/*
 * Draws integers and reals from one shared generator, seeded at first use.
 */
#include "game/Random.h"

#include <random>

namespace meow {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, so Range(0, 4) asks for 0 to 3.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Generator());
}

// Distributions are made per call, so none carries state past a reseed.
void Random::Seed(uint32_t seed) { Generator().seed(seed); }

}  // namespace meow
