/*
 * Cross-checks the packaged item catalogs against the pictures they rely on. Part rows are matched
 * with a sprite file, an atlas icon and a position row. The placed item catalogs share one
 * parameterized test that is driven by a small table of file, attribute and folder names. Separate
 * tests pin the default cat parts, the bubble style numbers and the transparent capture
 * background.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ContentAssets.h"
#include "data/OrderUtil.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

// A part code is three digits of draw order followed by three of sprite number, so 013100 must
// carry part_order 13 and sprite_num 100. The length is asserted first because the substr and stoi
// calls depend on it.
TEST(CatalogSprites, EveryPartRowHasItsSpriteIconAndPosition) {
  pugi::xml_document parts = ContentAssets::Xml("xml/PartItemData.xml");
  pugi::xml_document positions = ContentAssets::Xml("xml/PartItemPosition.xml");
  const auto& atlas = ContentAssets::UiAtlas();
  int rows = 0;
  for (pugi::xml_node row : parts.document_element().children()) {
    ++rows;
    const std::string code = row.attribute("item_seq").as_string();
    ASSERT_EQ(code.size(), 6u) << code;
    const std::string sprite = ContentAssets::PartSpriteName(code);
    EXPECT_EQ(row.attribute("sprite_num").as_int(), std::stoi(code.substr(3))) << code;
    EXPECT_EQ(row.attribute("part_order").as_int(), std::stoi(code.substr(0, 3))) << code;
    EXPECT_TRUE(fs::exists(ContentAssets::PartSpritePath(sprite))) << sprite;
    EXPECT_TRUE(atlas.count(sprite)) << "no icon for " << sprite;
    pugi::xml_node pos = positions.document_element().find_child_by_attribute("row", "item_seq", code.c_str());
    // Without a row the coordinates would all read as 0 and give four misleading failures, so the
    // test stops here.
    ASSERT_TRUE(pos) << "no position row for " << code;
    // the centre lies inside the part frame
    EXPECT_GT(pos.attribute("x").as_int(), 0) << code;
    EXPECT_LT(pos.attribute("x").as_int(), 1080) << code;
    EXPECT_GT(pos.attribute("y").as_int(), 0) << code;
    EXPECT_LT(pos.attribute("y").as_int(), 1920) << code;
  }
  // A lower bound: the catalog may grow, but an empty or badly cut file fails even though the loop
  // found nothing wrong.
  EXPECT_GE(rows, 200);
}

// The layer table supplies the starting code for each body part, and each of them must be sprite
// number 100 with a file on disk.
TEST(CatalogSprites, DefaultCatPartsExist) {
  const LayerTable& layers = ContentAssets::Layers();
  for (const std::string& code : {layers.headInitSeq, layers.upperInitSeq, layers.lowerInitSeq, layers.tailInitSeq,
                                  layers.footInitSeq}) {
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code.substr(3), "100");
    EXPECT_TRUE(fs::exists(ContentAssets::PartSpritePath(ContentAssets::PartSpriteName(code)))) << code;
  }
}

// One catalog for PlacedItems: the XML name without its extension, the attribute that holds the
// item's key, the sprite folder and the fewest rows accepted.
struct PlacedCatalog {
  const char* file;
  const char* keyAttribute;
  const char* folder;
  int minimumRows;
};

class PlacedItems : public ::testing::TestWithParam<PlacedCatalog> {};

TEST_P(PlacedItems, EveryRowHasItsSpriteAndIcon) {
  const PlacedCatalog& c = GetParam();
  pugi::xml_document doc = ContentAssets::Xml(std::string("xml/") + c.file + ".xml");
  const auto& atlas = ContentAssets::UiAtlas();
  const bool background = std::string(c.folder) == "Background";
  const bool text = std::string(c.folder) == "Text";
  int rows = 0;
  for (pugi::xml_node row : doc.document_element().children("row")) {
    const std::string seq = row.attribute("item_seq").as_string();
    const std::string key = row.attribute(c.keyAttribute).as_string();
    ASSERT_FALSE(seq.empty());
    ASSERT_FALSE(key.empty()) << c.file << " row " << seq;
    ASSERT_TRUE(row.attribute("item_type")) << c.file << " row " << seq;
    // Background files are named by item_seq, while the other catalogs name theirs by the key
    // attribute. The icon lookup further down uses the key for backgrounds too.
    const fs::path sprite = ContentAssets::Resources() / "Sprites" / c.folder / ((background ? seq : key) + ".png");
    EXPECT_TRUE(fs::exists(sprite)) << sprite;
    // Placed after the sprite check and before the count, so this row still needs its picture but
    // does not help to reach minimumRows.
    if (background && key == "-1") continue;  // the capture's transparent background is never listed
    ++rows;
    // text stickers show their own sprite as the icon; everything else has a UI icon
    if (!text) {
      EXPECT_TRUE(atlas.count(key)) << "no icon " << key << " in " << c.file;
    }
  }
  EXPECT_GE(rows, c.minimumRows) << c.file;
}

// The file name becomes the test name suffix, which must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogs, PlacedItems,
                         ::testing::Values(PlacedCatalog{"BGItemData", "bg_seq", "Background", 10},
                                           PlacedCatalog{"Object1ItemData", "object1_seq", "Object1", 16},
                                           PlacedCatalog{"Object2ItemData", "object2_seq", "Object2", 16},
                                           PlacedCatalog{"AnimalItemData", "animal_seq", "Animal", 10},
                                           PlacedCatalog{"TextItemData", "text_seq", "Text", 12},
                                           PlacedCatalog{"BubbleItemData", "bubble_seq", "TextBox", 16}),
                         [](const ::testing::TestParamInfo<PlacedCatalog>& p) { return std::string(p.param.file); });

TEST(CatalogSprites, BubbleStylesAreExactlyZeroToFifteen) {
  pugi::xml_document doc = ContentAssets::Xml("xml/BubbleItemData.xml");
  std::vector<int> seqs;
  for (pugi::xml_node row : doc.document_element().children("row")) seqs.push_back(row.attribute("item_seq").as_int());
  // Row order in the file is free. Comparing whole sorted lists catches a gap, a duplicate and a
  // number above 15 alike.
  std::sort(seqs.begin(), seqs.end());
  std::vector<int> expected(16);
  for (int i = 0; i < 16; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(seqs, expected);
}

TEST(CatalogSprites, CaptureBackgroundIsTransparentFullFrame) {
  pugi::xml_document doc = ContentAssets::Xml("xml/BGItemData.xml");
  ASSERT_TRUE(doc.document_element().find_child_by_attribute("row", "item_seq", "-1"));
  auto img = ContentAssets::ReadPng(ContentAssets::Resources() / "Sprites/Background/-1.png");
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 1080);
  EXPECT_EQ(img->height, 1920);
  // Samples every 37th pixel in both directions, which gives 30 columns by 52 rows, rather than
  // all two million pixels.
  for (int y = 0; y < img->height; y += 37)
    for (int x = 0; x < img->width; x += 37) ASSERT_EQ(img->Alpha(x, y), 0) << x << "," << y;
}

}  // namespace
}  // namespace meow
