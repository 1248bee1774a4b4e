/*
 * Checks the narrow comparison that describes a stage edit as new placement values. Two snapshots
 * are compared as text; if one transform record differs in its placement values alone, the result
 * names that record and the values, and an equal pair gives an empty list. Any other difference
 * tried here gives no result. Edits are made by text replacement on one constant stage, and
 * results are turned into a line of text for comparing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/StageChanges.h"

namespace meow {
namespace {

// Two groups, numbered 0 and 5, so that the number of a group and its place differ: group 5 is at
// index 1. The values are chosen so that a short piece of text can pick out one record.
const std::string kStage =
    R"(<MAIN><ITEM_GROUP group_seq="0"><TR_CHAR><TR tr_seq="1" used_seq="0" position_x="0" position_y="0" )"
    R"(scale="1" tr_order="1" is_reversed="false"/><TR tr_seq="2" used_seq="0" position_x="1.5" position_y="-2" )"
    R"(scale="1" tr_order="2" is_reversed="false"/></TR_CHAR></ITEM_GROUP><ITEM_GROUP group_seq="5"><TR_CHAR>)"
    R"(<TR tr_seq="3" used_seq="1" position_x="2" position_y="2" scale="1" tr_order="3" is_reversed="false"/>)"
    R"(</TR_CHAR><BUBBLE_ITEM bubble_seq="1"><TEXT tr_seq="3" text="a &amp; b"/></BUBBLE_ITEM></ITEM_GROUP></MAIN>)";

// Changes the first occurrence only, so from must be long enough to hit the intended record. If it
// is missing the test fails, and the text comes back unchanged because replacing at npos would
// throw.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string Describe(const std::optional<std::vector<StageChanges::Placement>>& placements) {
  if (!placements) return "none";
  std::string text;
  for (const StageChanges::Placement& placement : *placements) {
    text += std::to_string(placement.key.first) + ":" + std::to_string(placement.key.second) + "@" +
            std::to_string(placement.groupIndex) + "." + std::to_string(placement.recordIndex);
    for (const auto& [name, value] : placement.values) text += " " + name + "=" + value;
    text += ";";
  }
  return text;
}

// Several values of one record may change together, but two changed records already give no
// result. The cut text drops the last seven characters, which are the closing MAIN tag.
TEST(StagePlacementsTest, OnlyPlacementValuesOfTransformRecordsMayDiffer) {
  struct Case {
    const char* what;
    std::string after;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"the same stage", kStage, ""},
      {"a move", Replaced(kStage, R"(position_x="1.5" position_y="-2")", R"(position_x="3" position_y="-2.25")"),
       "0:2@0.1 position_x=3 position_y=-2.25;"},
      {"a scale in the second group", Replaced(kStage, R"(position_y="2" scale="1")", R"(position_y="2" scale="0.5")"),
       "5:3@1.0 scale=0.5;"},
      {"a flip and an order", Replaced(kStage, R"(tr_order="1" is_reversed="false")", R"(tr_order="4" is_reversed="true")"),
       "0:1@0.0 tr_order=4 is_reversed=true;"},
      {"two records", Replaced(Replaced(kStage, R"(position_x="0")", R"(position_x="1")"), R"(position_y="2")",
                               R"(position_y="3")"),
       "none"},
      {"another item", Replaced(kStage, R"(tr_seq="2" used_seq="0")", R"(tr_seq="2" used_seq="7")"), "none"},
      {"a record's number", Replaced(kStage, R"(tr_seq="2")", R"(tr_seq="4")"), "none"},
      {"a group's number", Replaced(kStage, R"(group_seq="5")", R"(group_seq="4")"), "none"},
      {"typed text", Replaced(kStage, "a &amp; b", "a"), "none"},
      {"a record less", Replaced(kStage, R"(<TR tr_seq="2" used_seq="0" position_x="1.5" position_y="-2" )"
                                         R"(scale="1" tr_order="2" is_reversed="false"/>)", ""),
       "none"},
      {"attributes in another order", Replaced(kStage, R"(position_x="0" position_y="0")", R"(position_y="0" position_x="0")"),
       "none"},
      {"a placement value outside a transform record",
       Replaced(kStage, R"(<TEXT tr_seq="3")", R"(<TEXT tr_seq="3" scale="2")"), "none"},
      {"a cut text", kStage.substr(0, kStage.size() - 7), "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(StageChanges::PlacementsBetween(kStage, c.after)), c.expected) << c.what;
    // Backwards the values are the old ones, such as position_x=1.5 for the move, so just the
    // presence of a result is compared.
    EXPECT_EQ(Describe(StageChanges::PlacementsBetween(c.after, kStage)) == "none", c.expected == "none")
        << c.what << ", the other way";
  }
}

// Text with entities is no placement value: read back it would not be the text.
TEST(StagePlacementsTest, APlacementWrittenWithAnEntityIsNoPlacement) {
  // The entity stands for the character 0, so an XML parser would see equal stages; the comparison
  // works on the written text and sees a difference.
  const std::string entity = Replaced(kStage, R"(position_x="0")", R"(position_x="&#48;")");
  EXPECT_EQ(Describe(StageChanges::PlacementsBetween(kStage, entity)), "none");
  // The values reported come from the later snapshot, so an entity in the earlier one does no harm
  // as long as the new value is plain.
  EXPECT_EQ(Describe(StageChanges::PlacementsBetween(entity, kStage)), "0:1@0.0 position_x=0;") << "to a plain value";
}

// A number twice on the stage (a damaged file): the record is told by its place.
TEST(StagePlacementsTest, ARecordIsToldByItsPlaceEvenWhenItsNumberIsThereTwice) {
  // Both records of group 0 now have tr_seq 1, so the key 0:1 fits either; record index 1 says
  // that the second one moved.
  const std::string twice = Replaced(kStage, R"(tr_seq="2" used_seq="0")", R"(tr_seq="1" used_seq="0")");
  const std::string moved = Replaced(twice, R"(position_x="1.5")", R"(position_x="4")");
  EXPECT_EQ(Describe(StageChanges::PlacementsBetween(twice, moved)), "0:1@0.1 position_x=4;");
}

// Anything but elements with attributes (text between tags, comments) is
// not read as a stage.
TEST(StagePlacementsTest, TextBetweenTagsIsNoSnapshot) {
  // The odd text is the same in both snapshots and the move alone would be accepted, so "none" can
  // come only from the text or comment between the tags.
  for (const std::string& odd : {Replaced(kStage, "<TR_CHAR><TR tr_seq=\"1\"", "<TR_CHAR>x<TR tr_seq=\"1\""),
                                 Replaced(kStage, "<TR_CHAR><TR tr_seq=\"1\"", "<TR_CHAR><!--x--><TR tr_seq=\"1\"")}) {
    const std::string moved = Replaced(odd, R"(position_x="1.5")", R"(position_x="4")");
    EXPECT_EQ(Describe(StageChanges::PlacementsBetween(odd, moved)), "none") << odd;
  }
}

}  // namespace
}  // namespace meow
