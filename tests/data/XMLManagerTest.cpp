/*
 * Drives the manager's start-up frame by frame and checks when it reports. InitXml copies the
 * files before it returns, then reads the catalog over the following frames and ends with either
 * the success or the failure callback. The engine moves only when a test calls Frames(), so frame
 * numbers are exact. The last test checks that a single instance is kept across scenes.
 */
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
  // Members are built in this order: the data folder, then the engine, then the manager, which is
  // created as a game object.
  DataTestEnv env;
  Engine engine;
  XMLManager* manager = GameObject::Create("XMLManager")->AddComponent<XMLManager>();
};

TEST_F(XMLManagerTest, CallbackRunsInTheSixthFrameAfterInitXml) {
  std::vector<uint64_t> calls;
  // Starts from a later frame, so the count is measured from the call to InitXml and not from
  // frame 0.
  Frames(2);
  const uint64_t start = Time::FrameCount();
  manager->InitXml([&] { calls.push_back(Time::FrameCount()); });
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(fs::exists(env.Working("PomletData")));  // copies are done before InitXml returns
  EXPECT_TRUE(manager->allPartItemDic.empty());
  // Five frames are enough to fill the catalog, but the callback waits for the sixth.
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

// A read phase that stops, or a document that cannot be loaded from any
// copy, never calls back and reports the failure instead.
TEST_F(XMLManagerTest, FailuresNeverCallBackAndReportOnce) {
  struct Case {
    const char* what;
    const char* file;
    const char* packaged;
    const char* logged;
  };
  const Case cases[] = {
      {"read phase", "PartItemPosition", "<P><row item_seq=\"012100\" x=\"a\" y=\"1\"/></P>",
       "reading the catalog stopped at step 2"},
      {"catalog that does not load", "BGItemData", "", "cannot be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DataTestEnv own;
    // The first instance wins, so the old manager must be gone before a new one is made; the frame
    // lets the destruction take effect.
    GameObject::Destroy(manager->GetGameObject());
    Frames(1);
    XMLManager* store = GameObject::Create("XMLManager")->AddComponent<XMLManager>();
    ASSERT_EQ(XMLManager::Instance(), store);
    manager = store;
    test::WriteText(own.Packaged(c.file), c.packaged);
    LogCapture log;
    bool called = false;
    int failures = 0;
    store->InitXml([&] { called = true; }, [&] { ++failures; });
    // Well past the sixth frame, so a late callback or a second failure report would be noticed.
    Frames(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(store->readFailed || store->loadFailed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
  }
}

TEST_F(XMLManagerTest, FirstInstanceStaysAndSurvivesSceneChanges) {
  EXPECT_EQ(XMLManager::Instance(), manager);
  GameObject* second = GameObject::Create("Another");
  second->AddComponent<XMLManager>();
  // The frame lets the extra instance remove itself together with its game object.
  Frames(1);
  EXPECT_EQ(XMLManager::Instance(), manager);
  EXPECT_FALSE(GameObject::Find("Another"));
  EXPECT_TRUE(GameObject::Find("XMLManager"));
  EXPECT_EQ(manager->GetGameObject()->GetScene(), SceneManager::PersistentScene());
}

}  // namespace
}  // namespace meow
