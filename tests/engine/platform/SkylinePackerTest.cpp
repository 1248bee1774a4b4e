/*
 * Checks where the packer puts rectangles in a strip of fixed size and what it refuses. Small
 * hand-computed layouts fix the exact spots, and a seeded random fill checks bounds and overlap
 * without knowing them.
 */
#include "engine/platform/SkylinePacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace meow {
namespace {

struct Placed {
  int x, y, w, h;
};

bool Overlap(const Placed& a, const Placed& b) {
  // Strict comparisons let edges touch: spans 0 to 4 and 4 to 8 do not overlap, as 4 < 4 is false.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each rectangle goes where its top ends lowest, leftmost on a tie.
TEST(SkylinePacker, PlacesWhereTheTopEndsLowest) {
  struct Case {
    int w, h;
    int x, y;
  };
  SkylinePacker packer(10, 10);
  // The fourth case rests on the top at 2 and ends at 3; at x = 0 it would end at 6.
  for (const Case& c : std::vector<Case>{{4, 5, 0, 0}, {4, 2, 4, 0}, {2, 3, 8, 0}, {4, 1, 4, 2}, {6, 2, 4, 3}}) {
    const auto spot = packer.Place(c.w, c.h);
    ASSERT_TRUE(spot) << c.w << "x" << c.h;
    EXPECT_EQ(spot->x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(spot->y, c.y) << c.w << "x" << c.h;
  }
  EXPECT_EQ(packer.UsedHeight(), 5);
}

TEST(SkylinePacker, RefusesWhatCannotFit) {
  SkylinePacker packer(10, 10);
  EXPECT_FALSE(packer.Place(11, 1));
  EXPECT_FALSE(packer.Place(1, 11));
  EXPECT_FALSE(packer.Place(0, 1));
  ASSERT_TRUE(packer.Place(10, 8));
  EXPECT_FALSE(packer.Place(1, 3)) << "past the bottom";
  EXPECT_TRUE(packer.Place(10, 2));
  EXPECT_EQ(packer.UsedHeight(), 10);
}

// Rectangles of random sizes until the strip is full: all inside, none overlapping.
TEST(SkylinePacker, FilledAtRandomNothingOverlapsOrSticksOut) {
  std::mt19937 random(16);
  std::uniform_int_distribution<int> side(1, 40);
  SkylinePacker packer(128, 256);
  std::vector<Placed> placed;
  for (int i = 0; i < 400; ++i) {
    const int w = side(random), h = side(random);
    const auto spot = packer.Place(w, h);
    // A refusal does not end the loop, since a smaller rectangle may still fit later.
    if (!spot) continue;
    const Placed p{spot->x, spot->y, w, h};
    ASSERT_GE(p.x, 0);
    ASSERT_GE(p.y, 0);
    ASSERT_LE(p.x + w, 128);
    ASSERT_LE(p.y + h, 256);
    for (const Placed& q : placed) ASSERT_FALSE(Overlap(p, q)) << i;
    placed.push_back(p);
  }
  EXPECT_GT(placed.size(), 30u);
}

}  // namespace
}  // namespace meow
