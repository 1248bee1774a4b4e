#include "app/scenario/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScreenKeyboard.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace meow {
namespace {

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  Engine engine;
  HeadlessLoop loop{engine, 108, 192};
  ScenarioRunner runner{loop};

  void SetUp() override {
    SceneManager::RegisterScene("RunnerScene", [](Scene&) {
      GameObject* root = GameObject::Create("Root");
      GameObject* label = GameObject::Create("Label", root->GetTransform());
      label->AddComponent<RectTransform>();
      label->AddComponent<Text>()->text = "Hello";
      GameObject::Create("Hidden", root->GetTransform())->SetActive(false);
      return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("RunnerScene"));
  }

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

struct Failing {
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
    ::testing::Values(Failing{"wait 1\nexpect-text Root/Label Bye\n", "line 2: expect-text Root/Label: expected \"Bye\" but found \"Hello\""},
                      Failing{"tap Root/Nothing\n", "line 1: tap Root/Nothing: no object at this path"},
                      Failing{"tap Root/Hidden\n", "not active"},
                      Failing{"expect-active Root/Hidden true\n", "expected active but it is inactive"},
                      Failing{"expect-text Root Hello\n", "no Text or InputField"},
                      Failing{"type hi\n", "no on-screen keyboard is open"},
                      Failing{"release\n", "nothing is pressed"},
                      Failing{"expect-file missing.txt\n", "no such file"},
                      Failing{"expect-file ../escape.txt\n", "inside the data folder"}));

TEST_F(ScenarioRunnerTest, WaitsStepWholeFramesOfGameClock) {
  const uint64_t start = Time::FrameCount();
  ASSERT_TRUE(Run("wait 5\nwait 0.5s\n"));
  EXPECT_EQ(Time::FrameCount() - start, 35u);
}

TEST_F(ScenarioRunnerTest, TypesIntoTheOpenKeyboardAndClosesIt) {
  auto keyboard = ScreenKeyboard::Open("Hi ");
  ASSERT_TRUE(Run("type 나비\\n2\nsubmit\n")) << runner.Error();
  EXPECT_EQ(keyboard->Text(), "Hi 나비\n2");
  EXPECT_EQ(keyboard->GetStatus(), ScreenKeyboard::Status::Done);
  auto second = ScreenKeyboard::Open("x");
  ASSERT_TRUE(Run("cancel\n"));
  EXPECT_EQ(second->GetStatus(), ScreenKeyboard::Status::Canceled);
}

TEST_F(ScenarioRunnerTest, ExpectFileLooksInTheDataFolderAndQuitStops) {
  const auto previous = Paths::PersistentDataPath();
  const test::TempDir temp("meow_runner_data");
  const auto& dir = temp.Path();
  std::filesystem::create_directories(dir / "XML");
  std::ofstream(dir / "XML/User.xml") << "<x/>";
  Paths::SetPersistentDataPath(dir);
  EXPECT_TRUE(Run("expect-file XML/User.xml\nquit\nexpect-text Root/Label Never\n")) << runner.Error();
  Paths::SetPersistentDataPath(previous);
}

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
