/*
 * Checks the step that turns a layer table and a CSV sprite manifest into two XML documents, one
 * of part records and one of positions. Two tests call PartFileGenerator::Generate in-process and
 * look at either the XML strings or the error list. The last one runs the built command-line tool
 * on the same manifest and compares its output with the in-process result, so the content rules
 * are spelled out in one place. The layer table comes from the source tree, so a change to that
 * asset can change the codes expected here.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "support/TempDir.h"
#include "support/TextFile.h"

#include "data/LayerManager.h"
#include "data/PartFileGenerator.h"
#include "engine/base/Paths.h"

namespace meow {
namespace {

LayerTable PackagedTable() {
  return *LayerTable::Parse(test::ReadText(std::string(MEOW_SOURCE_DIR) + "/assets/data/LayerTable.xml"));
}

// HatRear_7 and BodyAcFront_7 link to sprites on later rows, so a link can be resolved only once
// the whole manifest is known.
const char* const kManifest =
    "sprite,x,y,width,height,link,item_type\n"
    "CatHead_100,100,200,301,151,,\n"
    "HatRear_7,0,0,10,20,BodyAcFront_7,2\n"
    "BodyAcFront_7,5,5,1,1,HatFront_7,2\n"
    "HatFront_7,50,60,0,3,,4\n"
    "EyeLeft_12,10,10,4,4,012100,5\n";

struct Row {
  std::map<std::string, std::string> attributes;
};

// Rows come back in document order, which lets the tests compare by index. Text that does not
// parse fails the test without stopping it and gives no rows, so callers check the size before
// they index.
std::vector<Row> Rows(const std::string& xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  std::vector<Row> rows;
  for (pugi::xml_node row : doc.document_element().children("row")) {
    Row r;
    for (pugi::xml_attribute a : row.attributes()) r.attributes[a.name()] = a.value();
    rows.push_back(r);
  }
  return rows;
}

TEST(PartFileGeneratorTest, FollowsTheCatalogRules) {
  const auto result = PartFileGenerator::Generate(PackagedTable(), kManifest);
  ASSERT_TRUE(result.Ok()) << result.errors.front();
  const auto parts = Rows(result.partItemData);
  const auto positions = Rows(result.partItemPosition);
  ASSERT_EQ(parts.size(), 5u);
  ASSERT_EQ(positions.size(), 5u);

  struct Expected {
    const char* code;
    const char* spriteNum;
    const char* order;
    const char* x;
    const char* y;
    const char* link;
    const char* itemType;
  };
  // A code is the draw order and the sprite number, three digits each: order 12 and number 100
  // give 012100. The position is the corner plus half the size: 100 + 150 = 250 and 200 + 75 =
  // 275. For HatFront_7 that is 50 + 0 and 60 + 3/2 = 61.
  const Expected expected[] = {
      {"012100", "100", "12", "250", "275", "", ""},          // odd sizes halve down: 301/2 = 150, 151/2 = 75
      {"004007", "7", "4", "5", "10", "018007", "2"},          // link by sprite name becomes a code
      {"018007", "7", "18", "5", "5", "021007", "2"},          // 1/2 = 0
      {"021007", "7", "21", "50", "61", "", "4"},
      {"013012", "12", "13", "12", "12", "012100", "5"},      // a link given as a code stays
  };
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i].code);
    EXPECT_EQ(parts[i].attributes.at("item_seq"), expected[i].code);
    EXPECT_EQ(parts[i].attributes.at("sprite_num"), expected[i].spriteNum);
    EXPECT_EQ(parts[i].attributes.at("part_order"), expected[i].order);
    EXPECT_EQ(parts[i].attributes.at("part_kind"), expected[i].order);  // Kind = Order for every name
    EXPECT_EQ(positions[i].attributes.at("item_seq"), expected[i].code);
    EXPECT_EQ(positions[i].attributes.at("x"), expected[i].x);
    EXPECT_EQ(positions[i].attributes.at("y"), expected[i].y);
    // An empty link must still be written as an attribute, because at() throws when the name is
    // missing.
    EXPECT_EQ(positions[i].attributes.at("link"), expected[i].link);
    EXPECT_EQ(positions[i].attributes.at("item_type"), expected[i].itemType);
  }
}

TEST(PartFileGeneratorTest, RejectsBadManifests) {
  struct Case {
    const char* what;
    const char* body;
    const char* error;
  };
  // Each body breaks one rule under a valid header. The short row has five fields, while the
  // others keep their trailing commas to reach seven. Only a part of the first message is
  // compared, so the rest of its wording may change.
  const Case cases[] = {
      {"unknown draw order", "Hat_1,0,0,1,1,,\n", "is not a draw-order name"},
      {"padded number", "CatHead_007,0,0,1,1,,\n", "is not a draw-order name"},
      {"number too large", "CatHead_1000,0,0,1,1,,\n", "is not a draw-order name"},
      {"non-integer size", "CatHead_1,0,0,1.5,1,,\n", "must be integers"},
      {"duplicate sprite", "CatHead_1,0,0,1,1,,\nCatHead_1,0,0,1,1,,\n", "listed twice"},
      {"unknown link", "CatHead_1,0,0,1,1,Glasses_9,\n", "not in the manifest"},
      {"self link", "CatHead_1,0,0,1,1,CatHead_1,\n", "links to itself"},
      {"bad item type", "CatHead_1,0,0,1,1,,paid\n", "is not a number"},
      {"short row", "CatHead_1,0,0,1,1\n", "expected 7 fields"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = PartFileGenerator::Generate(PackagedTable(),
                                                    std::string("sprite,x,y,width,height,link,item_type\n") + c.body);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.errors.front().find(c.error), std::string::npos) << result.errors.front();
  }
  // Header and row agree with each other here; it is the column names that are refused.
  EXPECT_FALSE(PartFileGenerator::Generate(PackagedTable(), "name,x\nCatHead_1,0\n").Ok());
}

TEST(PartFileGeneratorTest, ToolWritesBothFiles) {
  const std::filesystem::path tool = std::filesystem::path(MEOW_BINARY_DIR) / "tools/partgen/partgen";
  ASSERT_TRUE(std::filesystem::exists(tool)) << "build the partgen target";
  const test::TempDir folder("meow-partgen");
  const std::filesystem::path& dir = folder.Path();
  // The temporary stream closes at the end of the statement, so the manifest is complete on disk
  // before the tool starts.
  std::ofstream(dir / "parts.csv") << kManifest;
  const std::string command = tool.string() + " --layers " + MEOW_SOURCE_DIR + "/assets/data/LayerTable.xml" +
                              " --manifest " + (dir / "parts.csv").string() + " --out " + (dir / "out").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto expected = PartFileGenerator::Generate(PackagedTable(), kManifest);
  EXPECT_EQ(test::ReadText(dir / "out/PartItemData.xml"), expected.partItemData);
  EXPECT_TRUE(std::filesystem::exists(dir / "out/PartItemPosition.xml"));
  std::ofstream(dir / "bad.csv") << "sprite,x,y,width,height,link,item_type\nNope_1,0,0,1,1,,\n";
  const std::string bad = tool.string() + " --layers " + MEOW_SOURCE_DIR + "/assets/data/LayerTable.xml" +
                          " --manifest " + (dir / "bad.csv").string() + " --out " + (dir / "bad").string() +
                          " 2>/dev/null";
  // A refused manifest must give a failing exit status and leave no part file. The separate output
  // folder keeps the first run's files from affecting this check.
  EXPECT_NE(std::system(bad.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "bad/PartItemData.xml"));
}

}  // namespace
}  // namespace meow
