#include <gtest/gtest.h>

#include <vector>

#include "DataTestEnv.h"
#include "data/XMLManager.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace meow {
namespace {

using test::DataTestEnv;
namespace fs = std::filesystem;

class XMLManagerTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  DataTestEnv env;
  Engine engine;
  XMLManager* manager = GameObject::Create("XMLManager")->AddComponent<XMLManager>();
};

TEST_F(XMLManagerTest, CallbackRunsInTheSixthFrameAfterInitXml) {
  std::vector<uint64_t> calls;
  Frames(2);
  const uint64_t start = Time::FrameCount();
  manager->InitXml([&] { calls.push_back(Time::FrameCount()); });
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(fs::exists(env.Working("PomletData")));  // copies are done before InitXml returns
  EXPECT_TRUE(manager->allPartItemDic.empty());
  Frames(5);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(manager->allPartItemDic.empty());
  Frames(1);
  EXPECT_EQ(calls, (std::vector<uint64_t>{start + 6}));
  Frames(5);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(manager->listAllObjKeysDic.at(2), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(manager->isNew);
  EXPECT_FALSE(manager->readFailed);
}

TEST_F(XMLManagerTest, ReadFailureNeverCallsBack) {
  test::WriteText(env.Packaged("PartItemPosition"), "<P><row item_seq=\"012100\" x=\"a\" y=\"1\"/></P>");
  LogCapture log;
  bool called = false;
  manager->InitXml([&] { called = true; });
  Frames(20);
  EXPECT_FALSE(called);
  EXPECT_TRUE(manager->readFailed);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "reading the catalog stopped at step 2"));
}

TEST_F(XMLManagerTest, FirstInstanceStaysAndSurvivesSceneChanges) {
  EXPECT_EQ(XMLManager::Instance(), manager);
  GameObject* second = GameObject::Create("Another");
  second->AddComponent<XMLManager>();
  Frames(1);
  EXPECT_EQ(XMLManager::Instance(), manager);
  EXPECT_FALSE(GameObject::Find("Another"));
  EXPECT_TRUE(GameObject::Find("XMLManager"));
  EXPECT_EQ(manager->GetGameObject()->GetScene(), SceneManager::PersistentScene());
}

}  // namespace
}  // namespace meow
