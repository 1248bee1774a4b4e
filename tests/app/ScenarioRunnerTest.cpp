/*
 * Runs short scenario scripts through ScenarioRunner on a real engine with a headless 108 x 192
 * screen, then checks the effect on the game or the error text. A script is first parsed by
 * Scenario::Parse and the resulting actions go to the runner, which stops at the first one that
 * fails. The base fixture loads a small scene whose objects the scripts address by path. The XML
 * fixture adds a temporary data folder and points the static persistent data path at it, so that
 * path has to be put back after each test.
 */
#include "app/scenario/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/AtomicFile.h"
#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScreenKeyboard.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "support/TempDir.h"

namespace meow {
namespace {

// Counts pointer-down events alone, so a tap that reaches the object adds exactly one whatever
// happens on release.
class PressCounter : public Behaviour {
 public:
  int presses = 0;
  void OnPointerDown() override { ++presses; }
};

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  // The loop takes the engine and the runner takes the loop, so these three must stay in this
  // order: members are built from top to bottom and destroyed the other way.
  Engine engine;
  HeadlessLoop loop{engine, 108, 192};
  ScenarioRunner runner{loop};

  void SetUp() override {
    // The scene is built by hand so that each object serves a case: Label has text, Hidden exists
    // but is inactive, and "Stage Root/7" has a space in its path.
    SceneManager::RegisterScene("RunnerScene", [](Scene&) {
      GameObject* root = GameObject::Create("Root");
      GameObject* label = GameObject::Create("Label", root->GetTransform());
      label->AddComponent<RectTransform>();
      label->AddComponent<Text>()->text = "Hello";
      GameObject::Create("Hidden", root->GetTransform())->SetActive(false);
      GameObject* camera = GameObject::Create("Main Camera");
      // Moves the camera ten units off the plane of the stage objects, which stay at the origin.
      camera->GetTransform()->SetLocalPosition({0, 0, -10});
      camera->AddComponent<Camera>();
      GameObject* placed = GameObject::Create("7", GameObject::Create("Stage Root")->GetTransform());
      GameObject* friendObject = GameObject::Create("Friend", placed->GetTransform());
      friendObject->AddComponent<BoxCollider2D>();
      friendObject->AddComponent<PressCounter>();
      return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("RunnerScene"));
  }

  // A script that does not parse fails the test through EXPECT_TRUE, even where the caller expects
  // Run to return false. A typo in a script therefore cannot pass for the runner failure under
  // test.
  bool Run(const std::string& source) {
    std::string error;
    auto actions = Scenario::Parse(source, error);
    EXPECT_TRUE(actions) << error;
    return actions && runner.Run(*actions);
  }
};

TEST_F(ScenarioRunnerTest, ExpectationsPassOnTheRealState) {
  EXPECT_TRUE(Run("expect-text Root/Label Hello\nexpect-active Root/Label true\nexpect-active Root/Hidden false\n"))
      << runner.Error();
}

// One script that must fail. The message is searched for inside the runner's error, so it may be
// just the telling part; the name becomes the end of the test name and has to be unique and free
// of spaces.
struct Failing {
  const char* name;
  const char* script;
  const char* message;
};

class ScenarioRunnerFailures : public ScenarioRunnerTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(ScenarioRunnerFailures, StopWithTheLineAndTheReason) {
  EXPECT_FALSE(Run(GetParam().script));
  EXPECT_NE(runner.Error().find(GetParam().message), std::string::npos) << runner.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioRunnerFailures,
    ::testing::Values(
        Failing{"WrongText", "wait 1\nexpect-text Root/Label Bye\n",
                "line 2: expect-text Root/Label: expected \"Bye\" but found \"Hello\""},
        Failing{"TapNothing", "tap Root/Nothing\n", "line 1: tap Root/Nothing: no object at this path"},
        Failing{"TapHidden", "tap Root/Hidden\n", "not active"},
        Failing{"HiddenActive", "expect-active Root/Hidden true\n", "expected active but it is inactive"},
        Failing{"NoText", "expect-text Root Hello\n", "no Text or InputField"},
        Failing{"NoKeyboard", "type hi\n", "no on-screen keyboard is open"},
        Failing{"NothingPressed", "release\n", "nothing is pressed"},
        Failing{"NoFile", "expect-file missing.txt\n", "no such file"},
        Failing{"FileOutside", "expect-file ../escape.txt\n", "inside the data folder"},
        Failing{"PresentActive", "wait 1\nexpect-absent \"Stage Root/7\"\n",
                "line 2: expect-absent Stage Root/7: an active object is at this path"},
        Failing{"PresentInactive", "expect-absent Root/Hidden\n", "an inactive object is at this path"},
        Failing{"OtherScene", "expect-scene MainScene\n",
                "line 1: expect-scene MainScene: the active scene is \"RunnerScene\""}),
    [](const ::testing::TestParamInfo<Failing>& param) { return std::string(param.param.name); });

// Scripts split arguments at spaces, so "Stage Root" needs quotes there, while FindByPath takes
// the bare path.
TEST_F(ScenarioRunnerTest, QuotedPathsReachObjectsWithSpacesInTheirNames) {
  // The hook captures the shared pointer by value, which keeps the event system alive for as long
  // as the engine holds the hook. Without the hook no pointer event would be dispatched and the
  // tap would count nothing.
  auto events = std::make_shared<EventSystem>();
  engine.AddHook(Engine::Hook::PointerDispatch, [events] { events->Dispatch(); });
  auto* counter = SceneManager::FindByPath("Stage Root/7/Friend")->GetComponent<PressCounter>();
  ASSERT_TRUE(Run("tap \"Stage Root/7/Friend\"\nexpect-active \"Stage Root/7\" true\n"
                  "expect-absent \"Stage Root/8\"\nexpect-scene RunnerScene\n"))
      << runner.Error();
  EXPECT_EQ(counter->presses, 1);
  // Destroying the parent takes Friend with it, so the child's path must be empty as well. The
  // script has no wait: the check has to hold without one.
  GameObject::Destroy(SceneManager::FindByPath("Stage Root/7"));
  EXPECT_TRUE(Run("expect-absent \"Stage Root/7/Friend\"\n")) << runner.Error();
}

// A rect under `parent`, anchored and pivoted at `anchor`.
GameObject* MakeRect(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  // A null parent leaves the object at the top level of the scene.
  GameObject* go = GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetAnchors(anchor);
  rect->pivot = anchor;
  rect->sizeDelta = size;
  // Set last, because the position is measured from the anchor to the pivot, and both are given
  // above.
  rect->SetAnchoredPosition(position);
  return go;
}

// A tap on a clipped button must first scroll it into view, or the pointer would land outside the
// mask. A button already shown must be tapped where it is, with the content left unmoved.
TEST_F(ScenarioRunnerTest, TapsScrollAClippedTargetIntoViewFirst) {
  auto events = std::make_shared<EventSystem>();
  engine.AddHook(Engine::Hook::PointerDispatch, [events] { events->Dispatch(); });
  // A strip 60 wide in the middle of the 108 x 192 screen; its content is
  // 300 wide, so the buttons at 20 and 250 start shown and clipped.
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* strip = MakeRect(canvas, "Strip", {0.5f, 0.5f}, {0, 0}, {60, 20});
  strip->AddComponent<Image>();
  strip->AddComponent<Mask>();
  auto* scroll = strip->AddComponent<ScrollRect>();
  // Leaves sideways scrolling only, and with inertia off the content does not glide on after a
  // scroll, so its position can be compared between scripts.
  scroll->vertical = false;
  scroll->inertia = false;
  GameObject* content = MakeRect(strip, "Content", {0, 0.5f}, {0, 0}, {300, 20});
  // GetTransform returns the base type; the cast gives the RectTransform that MakeRect added.
  scroll->content = dynamic_cast<RectTransform*>(content->GetTransform());
  int nearClicks = 0, farClicks = 0;
  auto button = [content](const char* name, float x, int& clicks) {
    GameObject* go = MakeRect(content, name, {0, 0.5f}, {x, 0}, {20, 20});
    go->AddComponent<Image>();
    go->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    return dynamic_cast<RectTransform*>(go->GetTransform());
  };
  // Near covers 20 to 40 of the content and Far 250 to 270, while the strip first shows 0 to 60.
  // To show Far whole the content must move by 210 to 240, which puts Near out of view; the checks
  // after the second tap rely on that.
  RectTransform* nearButton = button("Near", 20, nearClicks);
  RectTransform* farButton = button("Far", 250, farClicks);
  // Lets a frame pass before the starting position is read.
  ASSERT_TRUE(Run("wait 1\n"));
  ASSERT_FALSE(scroll->Shows(*farButton));
  const float start = content->GetTransform()->LocalPosition().x;

  ASSERT_TRUE(Run("tap Canvas/Strip/Content/Near\n")) << runner.Error();
  EXPECT_EQ(nearClicks, 1);
  EXPECT_FLOAT_EQ(content->GetTransform()->LocalPosition().x, start);  // shown already: no scroll

  ASSERT_TRUE(Run("tap Canvas/Strip/Content/Far\n")) << runner.Error();
  EXPECT_EQ(farClicks, 1);
  EXPECT_EQ(nearClicks, 1);
  EXPECT_TRUE(scroll->Shows(*farButton));
  EXPECT_FALSE(scroll->Shows(*nearButton));

  // Near is clipped by now, so press has to scroll back just as tap does. Press and release on the
  // same button make one click, hence 2.
  ASSERT_TRUE(Run("press Canvas/Strip/Content/Near\nrelease\n")) << runner.Error();
  EXPECT_EQ(nearClicks, 2);
  EXPECT_TRUE(scroll->Shows(*nearButton));
}

// The data folder of one test, holding XML files.
class ScenarioXmlTest : public ScenarioRunnerTest {
 protected:
  // The base SetUp runs first to load the scene, and the old data path is read before it is
  // replaced. PomletData.xml is well formed, with three TR elements in two groups; User.xml is cut
  // off in the middle of a tag, so it exists but cannot be parsed.
  void SetUp() override {
    ScenarioRunnerTest::SetUp();
    std::filesystem::create_directories(temp.Path() / "XML");
    std::ofstream(temp.Path() / "XML/PomletData.xml") << R"xml(<?xml version="1.0" encoding="utf-8"?>
<PomletData>
  <MAIN_GROUP group_seq="0"><TR tr_seq="1" position_x="-1.5" is_reversed="False"/><TR tr_seq="2" position_x="2" name=""/></MAIN_GROUP>
  <MAIN_GROUP group_seq="5"><TR tr_seq="3" position_x="0"/></MAIN_GROUP>
  <BUBBLE_ITEM><TEXT tr_seq="3" text="안녕 나비"/></BUBBLE_ITEM>
  <Name>Mimi</Name>
</PomletData>)xml";
    std::ofstream(temp.Path() / "XML/User.xml") << "<User><HaveCoins";
    previous = Paths::PersistentDataPath();
    Paths::SetPersistentDataPath(temp.Path());
  }
  // Runs before the temp member is destroyed, so the static path is back in place by the time the
  // folder goes.
  void TearDown() override { Paths::SetPersistentDataPath(previous); }

  test::TempDir temp{"meow_runner_xml"};
  std::filesystem::path previous;
};

TEST_F(ScenarioXmlTest, ComparesAttributesTextsCountsAndNumbers) {
  EXPECT_TRUE(Run("expect-xml PomletData count(//TR) 3\n"
                  "expect-xml PomletData.xml count(//MAIN_GROUP[@group_seq=0]/TR) 2\n"
                  "expect-xml PomletData \"//MAIN_GROUP[@group_seq=0]/TR[@tr_seq='1']/@position_x\" -1.5\n"
                  "expect-xml PomletData //TR/@is_reversed False\n"
                  "expect-xml PomletData //TEXT[@tr_seq=3]/@text 안녕 나비\n"
                  "expect-xml PomletData /PomletData/Name Mimi\n"
                  "expect-xml PomletData sum(//TR/@position_x) 0.5\n"
                  "expect-xml PomletData boolean(//TEXT[@tr_seq=2]) false\n"
                  "expect-xml PomletData \"//MAIN_GROUP[@group_seq=0]/TR[2]/@name\" \"\"\n"))
      << runner.Error();
}

// A check also resets the count of its file: after two writes the first check sees 2 and the next
// sees 0. Writing the same content twice still counts as two. Counts are kept per file and carry
// over from one Run to the next.
TEST_F(ScenarioXmlTest, CountsTheWritesOfAFileSinceTheLastCheck) {
  const auto file = temp.Path() / "XML/PomletData.xml";
  ASSERT_TRUE(Run("expect-writes PomletData 0\n")) << runner.Error();
  ASSERT_TRUE(AtomicFile::Write(file, "<PomletData/>"));
  ASSERT_TRUE(AtomicFile::Write(file, "<PomletData/>"));
  EXPECT_TRUE(Run("expect-writes PomletData.xml 2\nexpect-writes PomletData 0\nexpect-writes User 0\n"))
      << runner.Error();
  ASSERT_TRUE(AtomicFile::Write(file, "<PomletData/>"));
  EXPECT_FALSE(Run("wait 1\nexpect-writes PomletData 0\n"));
  EXPECT_NE(runner.Error().find("line 2: expect-writes PomletData: expected 0 writes but there were 1"),
            std::string::npos)
      << runner.Error();
}

// Holds one script line without its line break, and the part of the error that follows the action
// name.
struct XmlFailing {
  const char* name;
  const char* line;
  const char* message;
};

class ScenarioXmlFailures : public ScenarioXmlTest, public ::testing::WithParamInterface<XmlFailing> {};

TEST_P(ScenarioXmlFailures, StopWithTheLineAndTheReason) {
  EXPECT_FALSE(Run(std::string("wait 1\n") + GetParam().line + "\n"));
  EXPECT_NE(runner.Error().find(std::string("line 2: expect-xml ") + GetParam().message), std::string::npos)
      << runner.Error();
}

// A path that matches nothing has its own message and is not treated as an empty value. A file
// that is missing and one that is damaged both end in "cannot read", so even count() = 0 cannot
// pass on them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioXmlFailures,
    ::testing::Values(XmlFailing{"WrongCount", "expect-xml PomletData count(//TR) 10",
                                 "PomletData: count(//TR): expected \"10\" but found \"3\""},
                      XmlFailing{"WrongValue", "expect-xml PomletData //TR[@tr_seq=2]/@position_x 0",
                                 "PomletData: //TR[@tr_seq=2]/@position_x: expected \"0\" but found \"2\""},
                      XmlFailing{"NoNode", "expect-xml PomletData //BG/@used_seq -1",
                                 "PomletData: no node matches //BG/@used_seq"},
                      XmlFailing{"NoFile", "expect-xml UserHave count(//A) 0", "UserHave: cannot read "},
                      XmlFailing{"DamagedFile", "expect-xml User count(//A) 0", "User: cannot read "}),
    [](const ::testing::TestParamInfo<XmlFailing>& param) { return std::string(param.param.name); });

// Seconds become frames at 60 per second: 5 + 0.5 x 60 = 35. The exact count shows that the waits
// add no extra frame.
TEST_F(ScenarioRunnerTest, WaitsStepWholeFramesOfGameClock) {
  const uint64_t start = Time::FrameCount();
  ASSERT_TRUE(Run("wait 5\nwait 0.5s\n"));
  EXPECT_EQ(Time::FrameCount() - start, 35u);
}

// Typed text goes after what the keyboard already holds. The doubled backslash puts a backslash
// and an n in the script, and the parser turns them into one line break.
TEST_F(ScenarioRunnerTest, TypesIntoTheOpenKeyboardAndClosesIt) {
  auto keyboard = ScreenKeyboard::Open("Hi ");
  ASSERT_TRUE(Run("type 나비\\n2\nsubmit\n")) << runner.Error();
  EXPECT_EQ(keyboard->Text(), "Hi 나비\n2");
  EXPECT_EQ(keyboard->GetStatus(), ScreenKeyboard::Status::Done);
  auto second = ScreenKeyboard::Open("x");
  ASSERT_TRUE(Run("cancel\n"));
  EXPECT_EQ(second->GetStatus(), ScreenKeyboard::Status::Canceled);
}

// The last line would fail if it ran, so a true result shows that quit ends the script as a
// success.
TEST_F(ScenarioRunnerTest, ExpectFileLooksInTheDataFolderAndQuitStops) {
  const auto previous = Paths::PersistentDataPath();
  const test::TempDir temp("meow_runner_data");
  const auto& dir = temp.Path();
  std::filesystem::create_directories(dir / "XML");
  std::ofstream(dir / "XML/User.xml") << "<x/>";
  Paths::SetPersistentDataPath(dir);
  // EXPECT rather than ASSERT, so that a failure still reaches the line that restores the static
  // path.
  EXPECT_TRUE(Run("expect-file XML/User.xml\nquit\nexpect-text Root/Label Never\n")) << runner.Error();
  Paths::SetPersistentDataPath(previous);
}

// The capture path is taken below captureRoot, and the "sub" folder does not exist beforehand: the
// capture has to create it.
TEST_F(ScenarioRunnerTest, CaptureWritesTheWholeScreenAsPng) {
  const test::TempDir temp("meow_runner_capture");
  const auto& dir = temp.Path();
  runner.captureRoot = dir;
  ASSERT_TRUE(Run("capture sub/frame.png\n")) << runner.Error();
  ASSERT_EQ(runner.Captures().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(dir / "sub/frame.png"));
}

}  // namespace
}  // namespace meow
