#include "data/EditHistory.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace meow
