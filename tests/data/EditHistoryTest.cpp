#include "data/EditHistory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace meow {
namespace {

TEST(EditHistoryTest, KeepsTheNewestStepsAndOnlyRealChanges) {
  EditHistory history(3);
  history.Reset("a");
  for (const char* state : {"b", "b", "c", "d", "e"}) history.Record(state);
  std::vector<std::string> back;
  while (auto target = history.UndoTarget()) {
    back.push_back(*target);
    history.UndoApplied();
  }
  EXPECT_EQ(back, (std::vector<std::string>{"d", "c", "b"})) << "a repeated state is no step; 'a' fell out";
  EXPECT_EQ(history.Current(), "b");
  history.RedoApplied();
  EXPECT_EQ(history.Current(), "c");
  history.Record("x");
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.UndoTarget(), "c");
}

// After a save fails the history follows the file: to the nearest step that
// holds what the file holds, so an undo or redo whose save failed can be
// tried again.
TEST(EditHistoryTest, MovesToTheNearestStepThatIsTheGivenState) {
  struct Case {
    std::vector<std::string> timeline;  // recorded in turn from the first
    int undone;                         // undos applied before the move
    std::string target;
    bool found;
    std::string current;
    std::optional<std::string> undo, redo;
  };
  const std::vector<std::string> line = {"a", "b", "c", "d", "e"};
  const std::vector<Case> cases = {
      {line, 2, "c", true, "c", "b", "d"},
      {line, 2, "d", true, "d", "c", "e"},
      {line, 2, "e", true, "e", "d", std::nullopt},
      {line, 2, "b", true, "b", "a", "c"},
      {line, 2, "a", true, "a", std::nullopt, "b"},
      {line, 2, "z", false, "c", "b", "d"},
      {line, 0, "a", true, "a", std::nullopt, "b"},
      // "x" is one step forward and two back: forward wins.
      {{"x", "a", "b", "x"}, 1, "x", true, "x", "b", std::nullopt},
      {{"x", "a", "b", "x", "c"}, 3, "x", true, "x", std::nullopt, "a"},
  };
  for (const Case& c : cases) {
    EditHistory history;
    history.Reset(c.timeline.front());
    for (size_t n = 1; n < c.timeline.size(); ++n) history.Record(c.timeline[n]);
    for (int n = 0; n < c.undone; ++n) history.UndoApplied();
    const std::string name = c.target + " after " + std::to_string(c.undone) + " undos of " +
                             std::to_string(c.timeline.size());
    EXPECT_EQ(history.MoveTo(c.target), c.found) << name;
    EXPECT_EQ(history.Current(), c.current) << name;
    EXPECT_EQ(history.UndoTarget(), c.undo) << name;
    EXPECT_EQ(history.RedoTarget(), c.redo) << name;
  }
}

}  // namespace
}  // namespace meow
