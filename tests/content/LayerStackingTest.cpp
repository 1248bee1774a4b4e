/*
 * Checks the draw order of the cat's parts against the art itself, using the manifest's rectangles
 * and the sprites' alpha. Rows are grouped by the order name at the start of the sprite name, and
 * each name is ranked through the layer table, where a higher value is drawn in front. One test
 * compares listed pairs, one looks for pixels that would hide the head, and one confirms that the
 * manifest sizes and positions fit the files.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ContentAssets.h"
#include "data/OrderUtil.h"

namespace meow {
namespace {

using Row = ContentAssets::ManifestRow;

// Gives CatHead for CatHead_100.
std::string OrderOf(const Row& r) { return r.sprite.substr(0, r.sprite.find('_')); }

// Rectangles that only touch do not overlap: with one covering columns 0 to 9 and the next
// starting at 10, the test 10 < 10 fails.
bool Overlap(const Row& a, const Row& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Gives -1 for a name that is not a known draw order.
int LayerValue(const std::string& order) {
  auto o = OrderUtil::StringToEnum(order);
  return o ? ContentAssets::Layers().OrderValue(*o) : -1;
}

std::map<std::string, std::vector<Row>> ByOrder() {
  std::map<std::string, std::vector<Row>> out;
  for (const Row& r : ContentAssets::Manifest()) out[OrderOf(r)].push_back(r);
  return out;
}

// Names of two draw orders, where front must have the higher layer value.
struct Stacking {
  const char* front;
  const char* back;
};

// Pairs of draw orders whose art overlaps on the cat, and which one must show.
const Stacking kExpected[] = {
    {"EyeLeft", "CatHead"},      {"EyeRight", "CatHead"},       {"Eyebrow", "CatHead"},      {"Cheek", "CatHead"},
    {"Mouth", "CatHead"},        {"HatFront", "CatHead"},       {"HatFront", "Eyebrow"},     {"CatHead", "HatRear"},
    {"CatHead", "EarrightRear"}, {"CatHead", "EarleftRear"},    {"EarrightFront", "CatHead"}, {"EarleftFront", "CatHead"},
    {"BodyAcFront", "CatHead"},  {"Glasses", "EyeLeft"},        {"Glasses", "EyeRight"},     {"FaceAcFront", "Mouth"},
    {"CatHead", "CatUpper"},     {"CatHead", "TopFront"},       {"CatHead", "FaceAcRear"},   {"TopFront", "CatUpper"},
    {"CatUpper", "TopRear"},     {"CatUpper", "OuterRear"},     {"CatUpper", "CatTail"},     {"CatUpper", "BodyAcRear"},
    {"CatTail", "BodyAcRear"},   {"TailAcFront", "CatTail"},    {"CatTail", "TailAcRear"},   {"CatLower", "CatUpper"},
    {"CatLower", "TopFront"},    {"Bottom", "CatLower"},        {"Bottom", "TopFront"},      {"Foot", "CatLower"},
    {"Shoes", "Foot"},           {"OuterFront", "TopFront"},    {"OuterMiddle", "TopFront"}, {"OuterFront", "Bottom"},
    {"NecklaceFront", "NecklaceRear"}, {"NecklaceFront", "TopFront"}, {"NecklaceRear", "TopFront"},
    {"Gloves", "CatUpper"},      {"Gloves", "OuterMiddle"},     {"BodyAcFront", "TopFront"},
};

TEST(LayerStacking, OverlappingPartsStackAsIntended) {
  const auto parts = ByOrder();
  for (const Stacking& s : kExpected) {
    SCOPED_TRACE(std::string(s.front) + " over " + s.back);
    auto f = parts.find(s.front), b = parts.find(s.back);
    // Both groups must exist before their rows are read through the iterators.
    ASSERT_NE(f, parts.end());
    ASSERT_NE(b, parts.end());
    int overlapping = 0;
    // Compares every sprite of one group with every sprite of the other by bounding box. A single
    // overlapping pair is enough to keep the expectation meaningful.
    for (const Row& x : f->second)
      for (const Row& y : b->second) overlapping += Overlap(x, y);
    EXPECT_GT(overlapping, 0) << "the art no longer overlaps; the expectation is stale";
    EXPECT_GT(LayerValue(s.front), LayerValue(s.back));
  }
}

// Layers drawn in front of the head must leave the head's pixels alone.
TEST(LayerStacking, LayersInFrontOfTheHeadNeverCoverIt) {
  const auto parts = ByOrder();
  const int head = LayerValue("CatHead");
  // The head pictures are decoded once up front, because each sprite of each listed layer is
  // compared with them.
  std::vector<std::pair<Row, ContentAssets::Image>> heads;
  for (const Row& r : parts.at("CatHead")) {
    auto img = ContentAssets::ReadPng(ContentAssets::PartSpritePath(r.sprite));
    ASSERT_TRUE(img) << r.sprite;
    heads.emplace_back(r, std::move(*img));
  }
  const char* clear[] = {"CatLower", "Bottom", "Foot", "Shoes", "OuterMiddle", "OuterFront", "NecklaceRear",
                         "NecklaceFront", "Gloves"};
  for (const char* order : clear) {
    // Confirms that the layer really is in front of the head; behind it, shared pixels would do no
    // harm.
    ASSERT_GT(LayerValue(order), head) << order;
    for (const Row& r : parts.at(order)) {
      auto img = ContentAssets::ReadPng(ContentAssets::PartSpritePath(r.sprite));
      ASSERT_TRUE(img) << r.sprite;
      for (const auto& [h, himg] : heads) {
        if (!Overlap(r, h)) continue;
        int covered = 0;
        // Walks the shared rectangle in frame coordinates and subtracts each sprite's own origin.
        // With a sprite at x 400 and the head at 300, frame column 450 is column 50 of the sprite
        // and 150 of the head.
        for (int y = std::max(r.y, h.y); y < std::min(r.y + r.height, h.y + h.height); ++y)
          for (int x = std::max(r.x, h.x); x < std::min(r.x + r.width, h.x + h.width); ++x)
            covered += img->Alpha(x - r.x, y - r.y) > 0 && himg.Alpha(x - h.x, y - h.y) > 0;
        // Any alpha above 0 in both pictures counts, so even a faint edge over the head fails.
        EXPECT_EQ(covered, 0) << r.sprite << " covers " << h.sprite;
      }
    }
  }
}

// The pixel test above walks manifest sizes but indexes the decoded pictures, so the two must
// agree or it would read the wrong pixels.
TEST(LayerStacking, ManifestMatchesTheCroppedSprites) {
  const auto& rows = ContentAssets::Manifest();
  ASSERT_GE(rows.size(), 200u);
  for (const Row& r : rows) {
    auto size = ContentAssets::PngSize(ContentAssets::PartSpritePath(r.sprite));
    ASSERT_TRUE(size) << r.sprite;
    EXPECT_EQ(size->first, r.width) << r.sprite;
    EXPECT_EQ(size->second, r.height) << r.sprite;
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    // The right edge is exclusive: a sprite at x 900 with width 180 just fits the frame.
    EXPECT_LE(r.x + r.width, 1080) << r.sprite;
    EXPECT_LE(r.y + r.height, 1920) << r.sprite;
  }
}

}  // namespace
}  // namespace meow
