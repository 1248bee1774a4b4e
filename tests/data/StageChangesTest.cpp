// What an undo must build again, move or leave: two stage snapshots compared.
#include "data/StageChanges.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace meow {
namespace {

// The values come as text so that a case can change one attribute at a time: with x as 2.5 the
// record differs from the default in its position alone.
std::string Tr(int trSeq, int usedSeq, const char* x = "0", const char* order = "1", const char* flip = "False") {
  return "<TR tr_seq=\"" + std::to_string(trSeq) + "\" used_seq=\"" + std::to_string(usedSeq) + "\" position_x=\"" + x +
         "\" position_y=\"0\" scale=\"1\" tr_order=\"" + order + "\" is_reversed=\"" + flip + "\"/>";
}

// Groups 0 (a cat), 1 (background 3), 4 (two animals), 5 (a bubble and its text).
std::string Stage(const std::string& cat = Tr(1, 0), const std::string& background = Tr(0, 3),
                  const std::string& animals = Tr(2, 1) + Tr(3, 2), const std::string& text = "hello") {
  // In group 5 the bubble text belongs to its transform by tr_seq 4, and the transform's used_seq
  // 1 matches bubble_seq 1.
  return "<MAIN><ITEM_GROUP group_seq=\"0\"><TR_CHAR>" + cat + "</TR_CHAR></ITEM_GROUP>" +
         "<ITEM_GROUP group_seq=\"1\"><TR_CHAR>" + background + "</TR_CHAR></ITEM_GROUP>" +
         "<ITEM_GROUP group_seq=\"4\"><TR_CHAR>" + animals + "</TR_CHAR></ITEM_GROUP>" +
         "<ITEM_GROUP group_seq=\"5\"><TR_CHAR>" + Tr(4, 1) + "</TR_CHAR><BUBBLE_ITEM bubble_seq=\"1\"><TEXT tr_seq=\"4\" text=\"" +
         text + "\" font_color=\"0\" font_size=\"60\"/></BUBBLE_ITEM></ITEM_GROUP></MAIN>";
}

using Keys = std::set<StageChanges::Key>;

// Position, order and flip count as a move. Another used_seq, a record added or gone, a number
// present twice and a changed bubble text call for building again. Group 1 is told by the
// background flag and not by keys.
TEST(StageChangesTest, TellsWhatToBuildAgainWhatToMoveAndWhatToLeave) {
  // A key is the group number and the tr_seq: {4, 3} is record 3 of group 4. Typed text gives {5,
  // 4} although that transform record itself is unchanged.
  const struct {
    const char* edit;
    std::string after;
    Keys built;
    Keys moved;
    bool background;
  } cases[] = {
      {"nothing", Stage(), {}, {}, false},
      {"a move", Stage(Tr(1, 0, "2.5")), {}, {{0, 1}}, false},
      {"a flip and a bring to front", Stage(Tr(1, 0, "0", "9", "True")), {}, {{0, 1}}, false},
      {"another character in its place", Stage(Tr(1, 7)), {{0, 1}}, {}, false},
      {"a deletion", Stage(Tr(1, 0), Tr(0, 3), Tr(2, 1)), {{4, 3}}, {}, false},
      {"a new animal", Stage(Tr(1, 0), Tr(0, 3), Tr(2, 1) + Tr(3, 2) + Tr(5, 4)), {{4, 5}}, {}, false},
      {"typed bubble text", Stage(Tr(1, 0), Tr(0, 3), Tr(2, 1) + Tr(3, 2), "bye"), {{5, 4}}, {}, false},
      {"another background", Stage(Tr(1, 0), Tr(0, 6)), {}, {}, true},
      {"the background taken away", Stage(Tr(1, 0), ""), {}, {}, true},
      {"a record doubled", Stage(Tr(1, 0) + Tr(1, 0)), {{0, 1}}, {}, false},
  };
  for (const auto& c : cases) {
    const StageChanges changes = StageChanges::Between(Stage(), c.after);
    EXPECT_TRUE(changes.readable) << c.edit;
    EXPECT_EQ(changes.objects, c.built) << c.edit;
    EXPECT_EQ(changes.moved, c.moved) << c.edit;
    EXPECT_EQ(changes.background, c.background) << c.edit;
    // With the snapshots swapped a deletion becomes an addition, yet the same keys must be named.
    const StageChanges back = StageChanges::Between(c.after, Stage());
    EXPECT_EQ(back.objects, c.built) << c.edit << ", undone";
    EXPECT_EQ(back.moved, c.moved) << c.edit << ", undone";
  }
}

TEST(StageChangesTest, ASnapshotThatDoesNotParseKeepsNothing) {
  // A text cut inside a tag and an empty text, each tried as the earlier and as the later
  // snapshot.
  for (const std::string& bad : {std::string("<MAIN><ITEM_GROUP"), std::string()}) {
    EXPECT_FALSE(StageChanges::Between(Stage(), bad).readable);
    EXPECT_FALSE(StageChanges::Between(bad, Stage()).readable);
  }
}

}  // namespace
}  // namespace meow
