#include "app/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace meow {
namespace {

using Kind = ScenarioAction::Kind;

TEST(Scenario, ParsesEveryActionWithItsArguments) {
  std::string error;
  auto actions = Scenario::Parse(
      "# start\n"
      "tap Canvas/Button\n"
      "press Stage/Cat\n"
      "release\n"
      "drag Stage/Cat 120 -40.5 10\n"
      "\n"
      "back\n"
      "wait 3\n"
      "wait 1.5s\n"
      "type Hello  world\\n나비\n"
      "submit\n"
      "cancel\n"
      "capture out/shot.png\n"
      "expect-text Canvas/Label Taps: 2\n"
      "expect-active Canvas/Panel false\n"
      "expect-file XML/User.xml\n"
      "scene MainScene\n"
      "quit\n",
      error);
  ASSERT_TRUE(actions) << error;
  ASSERT_EQ(actions->size(), 16u);
  const auto& a = *actions;
  EXPECT_EQ(a[0].kind, Kind::Tap);
  EXPECT_EQ(a[0].path, "Canvas/Button");
  EXPECT_EQ(a[0].line, 2);
  EXPECT_EQ(a[3].kind, Kind::Drag);
  EXPECT_FLOAT_EQ(a[3].dx, 120);
  EXPECT_FLOAT_EQ(a[3].dy, -40.5f);
  EXPECT_EQ(a[3].frames, 10);
  EXPECT_EQ(a[4].line, 7);  // blank line skipped but counted
  EXPECT_EQ(a[5].frames, 3);
  EXPECT_EQ(a[6].frames, 90);  // seconds at 60 frames per second
  EXPECT_EQ(a[7].text, "Hello  world\n나비");
  EXPECT_EQ(a[10].path, "out/shot.png");
  EXPECT_EQ(a[11].text, "Taps: 2");
  EXPECT_FALSE(a[12].flag);
  EXPECT_EQ(a[13].path, "XML/User.xml");
  EXPECT_EQ(a[14].kind, Kind::Scene);
  EXPECT_EQ(a[15].kind, Kind::Quit);
}

struct BadLine {
  const char* source;
  const char* message;  // part of the error
};

class ScenarioErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioErrors, NameTheLine) {
  std::string error;
  EXPECT_FALSE(Scenario::Parse(GetParam().source, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioErrors,
    ::testing::Values(BadLine{"wait 1\njump Canvas\n", "line 2: unknown action 'jump'"},
                      BadLine{"wait soon\n", "line 1: wait"}, BadLine{"wait -3\n", "line 1: wait"},
                      BadLine{"# c\ndrag Stage/Cat 10\n", "line 2: drag"},
                      BadLine{"drag Stage/Cat 1 1 0\n", "at least one frame"},
                      BadLine{"expect-active A maybe\n", "line 1: expect-active"},
                      BadLine{"capture shot.jpg\n", ".png"}, BadLine{"tap\n", "needs a path"},
                      BadLine{"release now\n", "takes no arguments"}, BadLine{"type\n", "needs text"}));

}  // namespace
}  // namespace meow

namespace meow {
namespace {

TEST(Scenario, TextKeepsItsOwnSpaces) {
  std::string error;
  auto actions = Scenario::Parse("type  cat \nexpect-text Canvas/Label  two  \ntype    \n", error);
  ASSERT_TRUE(actions) << error;
  EXPECT_EQ((*actions)[0].text, " cat ");
  EXPECT_EQ((*actions)[1].text, " two  ");
  EXPECT_EQ((*actions)[2].text, "   ");  // spaces only
}

}  // namespace
}  // namespace meow
