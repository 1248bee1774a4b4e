/*
 * Checks how Scenario::Parse turns a script into a list of actions, or into no list and an error
 * that names the line. Nothing is run, so the paths need not exist and only the fields of the
 * actions are compared. Blank lines and comments give no action but still count as lines.
 * Arguments are split at spaces unless quoted, while text that ends a line keeps its spaces after
 * the single one that separates it.
 */
#include "app/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // Both spaces survive inside the text, and the backslash with n becomes a real line break.
  EXPECT_EQ(a[7].text, "Hello  world\n나비");
  EXPECT_EQ(a[10].path, "out/shot.png");
  EXPECT_EQ(a[11].text, "Taps: 2");
  EXPECT_FALSE(a[12].flag);
  EXPECT_EQ(a[13].path, "XML/User.xml");
  EXPECT_EQ(a[14].kind, Kind::Scene);
  EXPECT_EQ(a[15].kind, Kind::Quit);
}

// Inside quotes, a backslash before a quote or before another backslash stands for that character
// alone. The quotes themselves are not part of the path, and a path without spaces needs none.
TEST(Scenario, QuotedArgumentsHoldSpacesForEveryActionThatTakesAPath) {
  std::string error;
  auto actions = Scenario::Parse(
      "tap \"Canvas/Main Menu/OK\"\n"
      "press \"Stage Root/12/Friend\"\n"
      "drag \"Stage Root/12/Friend\" 10 0 2\n"
      "expect-text \"Canvas/Top Bar/Coins\"  12 coins\n"
      "expect-active \"Canvas/Top Bar\" true\n"
      "expect-absent \"Stage Root/13\"\n"
      "expect-file \"XML/My Save.xml\"\n"
      "capture \"shots/busy stage.png\"\n"
      "tap \"Canvas/say \\\"hi\\\" \\\\ bye\"\n"
      "tap plain/path\n",
      error);
  ASSERT_TRUE(actions) << error;
  const std::vector<std::string> paths = {"Canvas/Main Menu/OK", "Stage Root/12/Friend", "Stage Root/12/Friend",
                                          "Canvas/Top Bar/Coins", "Canvas/Top Bar",       "Stage Root/13",
                                          "XML/My Save.xml",      "shots/busy stage.png", "Canvas/say \"hi\" \\ bye",
                                          "plain/path"};
  ASSERT_EQ(actions->size(), paths.size());
  // The index is printed with the failure, because ten similar paths would otherwise be hard to
  // tell apart.
  for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ((*actions)[i].path, paths[i]) << "line " << i + 1;
  EXPECT_EQ((*actions)[2].frames, 2);
  // Two spaces follow the closing quote: the first separates and the second belongs to the text.
  EXPECT_EQ((*actions)[3].text, " 12 coins");
  EXPECT_TRUE((*actions)[4].flag);
  EXPECT_EQ((*actions)[5].kind, Kind::ExpectAbsent);
}

// The XPath can stand bare if it has no spaces, or in quotes, where single quotes need no escape.
// The file name is stored as written, with or without ".xml". The value is the rest of the line
// and may contain spaces.
TEST(Scenario, ExpectXmlTakesAFileAnXPathAndTheRestAsValue) {
  std::string error;
  auto actions = Scenario::Parse(
      "expect-xml PomletData count(//TR) 3\n"
      "expect-xml PomletData.xml \"//TR[@tr_seq='1']/@position_x\" -1.5\n"
      "expect-xml User //TEXT/@text 안녕  나비 \n"
      "expect-xml User //BG/@used_seq \"\"\n"
      "expect-scene MainScene\n"
      "expect-writes PomletData 2\n",
      error);
  ASSERT_TRUE(actions) << error;
  const auto& a = *actions;
  ASSERT_EQ(a.size(), 6u);
  EXPECT_EQ(a[5].kind, Kind::ExpectWrites);
  EXPECT_EQ(a[5].path, "PomletData");
  EXPECT_EQ(a[5].count, 2);
  EXPECT_EQ(a[0].kind, Kind::ExpectXml);
  EXPECT_EQ(a[0].path, "PomletData");
  EXPECT_EQ(a[0].query, "count(//TR)");
  EXPECT_EQ(a[0].text, "3");
  EXPECT_EQ(a[1].path, "PomletData.xml");
  EXPECT_EQ(a[1].query, "//TR[@tr_seq='1']/@position_x");
  EXPECT_EQ(a[1].text, "-1.5");
  // The double space and the one at the end of the line are both part of the value.
  EXPECT_EQ(a[2].text, "안녕  나비 ");
  // A pair of quotes is how a script asks for an empty value; leaving the value out is an error.
  EXPECT_EQ(a[3].text, "");
  EXPECT_EQ(a[4].kind, Kind::ExpectScene);
  EXPECT_EQ(a[4].path, "MainScene");
}

// One script that must be refused, with a name that gtest appends to the test name.
struct BadLine {
  const char* name;
  const char* source;
  const char* message;  // part of the error
};

class ScenarioErrors : public ::testing::TestWithParam<BadLine> {};

// A bad line rejects the whole script, even when the lines before it are fine, so no part of it
// can run by accident.
TEST_P(ScenarioErrors, NameTheLine) {
  std::string error;
  EXPECT_FALSE(Scenario::Parse(GetParam().source, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioErrors,
    ::testing::Values(
        BadLine{"UnknownVerb", "wait 1\njump Canvas\n", "line 2: unknown action 'jump'"},
        BadLine{"WaitWord", "wait soon\n", "line 1: wait"}, BadLine{"WaitNegative", "wait -3\n", "line 1: wait"},
        BadLine{"DragShort", "# c\ndrag Stage/Cat 10\n", "line 2: drag"},
        BadLine{"DragNoFrames", "drag Stage/Cat 1 1 0\n", "at least one frame"},
        BadLine{"ActiveMaybe", "expect-active A maybe\n", "line 1: expect-active"},
        BadLine{"CaptureJpg", "capture shot.jpg\n", ".png"}, BadLine{"TapNothing", "tap\n", "needs a path"},
        BadLine{"ReleaseArgument", "release now\n", "takes no arguments"},
        BadLine{"TypeNothing", "type\n", "needs text"},
        BadLine{"UnterminatedQuote", "wait 1\ntap \"Canvas/Main Menu\n", "line 2: tap: unterminated quote"},
        BadLine{"TextAfterQuote", "tap \"Canvas/Main\"Menu\n", "line 1: tap: text right after a closing quote"},
        BadLine{"QuotedDragUnterminated", "drag \"Stage/Cat 1 1 2\n", "line 1: drag: unterminated quote"},
        BadLine{"ExpectTextQuote", "expect-text \"Canvas/Label Hello\n", "line 1: expect-text: unterminated quote"},
        BadLine{"AbsentTwoPaths", "expect-absent A B\n", "line 1: expect-absent: takes one argument"},
        BadLine{"SceneNameMissing", "expect-scene\n", "line 1: expect-scene: needs a scene name"},
        BadLine{"XmlNoValue", "expect-xml PomletData count(//TR)\n", "line 1: expect-xml: usage"},
        BadLine{"XmlFileInFolder", "expect-xml ../User count(//A) 1\n", "line 1: expect-xml: FILE is a file name"},
        BadLine{"XmlFileWithSlash", "expect-xml XML/User count(//A) 1\n", "FILE is a file name"},
        BadLine{"XmlBadXPath", "\nexpect-xml User count(//A[ 1\n", "line 2: expect-xml: bad XPath"},
        BadLine{"WritesNoCount", "expect-writes PomletData\n", "line 1: expect-writes: usage"},
        BadLine{"WritesNegative", "expect-writes PomletData -1\n", "line 1: expect-writes: usage"},
        BadLine{"WritesOutside", "expect-writes ../prefs 1\n", "line 1: expect-writes: FILE is a file name"},
        BadLine{"XmlQuotedValueThenMore", "expect-xml User //A/@b \"x\" y\n", "a quoted VALUE ends the line"}),
    [](const ::testing::TestParamInfo<BadLine>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace meow

namespace meow {
namespace {

// Just one space after the action or path is taken as the separator. "type" followed by four
// spaces thus gives three, and counts as text, whereas "type" with nothing after it is an error.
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
