/*
 * Checks the order and timing of the Behaviour callbacks. Recorder appends a line to the shared
 * list gCalls from each callback, and the tests compare that list after they create, enable,
 * reparent or destroy objects and step frames. Awake and OnEnable come during AddComponent on an
 * active object, Start waits for the next frame, and destruction waits for the end of the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/Ref.h"

namespace meow {
namespace {

// Lives outside the components so that the entries of a destroyed Recorder can still be read.
// SetUp empties it, as it is shared by all the tests here.
std::vector<std::string> gCalls;

class Recorder : public Behaviour {
 public:
  // A tag set after AddComponent is too late for Awake and OnEnable, which have already been
  // logged under "r".
  std::string tag = "r";
  // The hooks run after their callback has been logged, so whatever a hook causes appears later in
  // the list.
  std::function<void()> onUpdate;
  std::function<void()> onStart;

 protected:
  void Awake() override { gCalls.push_back(tag + ".Awake"); }
  void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
  void Start() override {
    gCalls.push_back(tag + ".Start");
    if (onStart) onStart();
  }
  void Update() override {
    gCalls.push_back(tag + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  Engine engine;
  void Frame() { engine.Step(1.0 / 60); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  auto* r = GameObject::Create("a")->AddComponent<Recorder>();
  EXPECT_EQ(gCalls, (Calls{"r.Awake", "r.OnEnable"}));
  Frame();
  EXPECT_EQ(gCalls, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
  gCalls.clear();
  Frame();
  EXPECT_EQ(gCalls, (Calls{"r.Update", "r.LateUpdate"}));
  (void)r;
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* go = GameObject::Create("a");
  // Deactivated before the component is added; otherwise AddComponent would run Awake straight
  // away.
  go->SetActive(false);
  go->AddComponent<Recorder>();
  Frame();
  EXPECT_TRUE(gCalls.empty());
  go->SetActive(true);
  EXPECT_EQ(gCalls, (Calls{"r.Awake", "r.OnEnable"}));
  go->SetActive(false);
  EXPECT_EQ(gCalls.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  auto* spawner = GameObject::Create("s")->AddComponent<Recorder>();
  spawner->tag = "s";
  bool spawned = false;
  spawner->onUpdate = [&] {
    // The hook runs in each Update of the spawner; the flag keeps it to one child.
    if (spawned) return;
    spawned = true;
    GameObject::Create("child")->AddComponent<Recorder>()->tag = "c";
  };
  Frame();
  gCalls.clear();
  // The child's Start comes before the spawner's Update, so starting is a pass of its own ahead of
  // the updates.
  Frame();
  // The spawned one got Awake/OnEnable in frame 1 under its default tag; it starts now.
  EXPECT_EQ(gCalls, (Calls{"c.Start", "s.Update", "c.Update", "s.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefReadsNullAfterwards) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  Ref<GameObject> goRef(go);
  Ref<Recorder> rRef(r);
  // The hook belongs to the component it destroys. Deferring the destruction keeps both alive
  // until Update has returned.
  r->onUpdate = [go] { GameObject::Destroy(go); };  // destroys its own object
  Frame();
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(rRef);
  ASSERT_GE(gCalls.size(), 3u);
  EXPECT_EQ(gCalls[gCalls.size() - 2], "r.OnDisable");
  EXPECT_EQ(gCalls.back(), "r.OnDestroy");
  // LateUpdate still ran: destroy happens at the end of the frame.
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "r.LateUpdate"), gCalls.end());
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndDestroyInOnDestroyIsHonoured) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->GetTransform());
  GameObject* other = GameObject::Create("o");
  Ref<GameObject> childRef(child), otherRef(other);
  class Chain : public Behaviour {
   public:
    GameObject* victim = nullptr;
    // Runs while the frame's destructions are being carried out. The victim is outside the
    // destroyed tree, yet it must be gone after the same Frame call.
    void OnDestroy() override { GameObject::Destroy(victim); }
  };
  child->AddComponent<Chain>()->victim = other;
  GameObject::Destroy(parent);
  EXPECT_TRUE(childRef);  // still there until the frame ends
  Frame();
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(otherRef);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateButStaysAwake) {
  auto* r = GameObject::Create("a")->AddComponent<Recorder>();
  // Awake and OnEnable ran in AddComponent, but Start had not. Start therefore stays pending while
  // the behaviour is disabled, and Awake is not repeated after it is enabled again.
  r->SetEnabled(false);
  gCalls.clear();
  Frame();
  EXPECT_TRUE(gCalls.empty());
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(gCalls, (Calls{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, BatchDefersAwakeUntilFieldsAreSet) {
  std::string seenInAwake;
  class Reader : public Behaviour {
   public:
    std::string value;
    std::string* seen = nullptr;
    void Awake() override { *seen = value; }
  };
  {
    // Holds back Awake until the end of this block. Without the batch, Awake would run inside
    // AddComponent and dereference seen while it is still null.
    LifecycleBatch batch;
    auto* reader = GameObject::Create("a")->AddComponent<Reader>();
    reader->seen = &seenInAwake;
    reader->value = "set before awake";
    EXPECT_TRUE(seenInAwake.empty());
  }
  EXPECT_EQ(seenInAwake, "set before awake");
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  gCalls.clear();
  // The object is not switched off itself; it becomes inactive through its new parent, and
  // OnDisable is called without waiting for a frame.
  go->GetTransform()->SetParent(hidden->GetTransform());
  EXPECT_EQ(gCalls, (Calls{"r.OnDisable"}));
  EXPECT_FALSE(go->ActiveInHierarchy());
}

}  // namespace
}  // namespace meow
