/*
 * Exercises the object tree: lookup by path, name and tag, sibling order, parenting, and what
 * survives a scene load. GameObject and SceneManager are reached through static calls, so the
 * fixture's Engine has to be alive while a test runs, even where the test never mentions it. Most
 * changes to the tree show at once; a test calls Step where the effect waits for the end of the
 * frame, as with LoadScene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace meow {
namespace {

class HierarchyTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(HierarchyTest, FindByPathNameAndTag) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", canvas->GetTransform());
  GameObject* button = GameObject::Create("Button", panel->GetTransform());
  button->SetTag("Player");
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
  EXPECT_EQ(GameObject::Find("Button"), button);
  EXPECT_EQ(GameObject::FindWithTag("Player"), button);
  EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
  panel->SetActive(false);
  // Button's own flag was not touched. Switching off its parent is enough to hide it from Find,
  // while FindByPath still reaches it.
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), nullptr);           // active only
  EXPECT_EQ(SceneManager::FindByPath("Canvas/Panel/Button"), button);   // inactive too
  EXPECT_EQ(SceneManager::FindByPath("Canvas/Nope"), nullptr);
}

TEST_F(HierarchyTest, PathsReachObjectsNamedAtRunTime) {
  // Placed objects come from one template, so every copy starts with the same
  // names; the root of each is renamed by its sequence number.
  GameObject* stage = GameObject::Create("Stage Root");
  // friends[i] sits under the root named i + 1, so friends[1] belongs to "2".
  std::vector<GameObject*> friends;
  for (const char* seq : {"1", "2", "3"}) {
    GameObject* root = GameObject::Create("ObjectTemplate", stage->GetTransform());
    friends.push_back(GameObject::Create("Friend", root->GetTransform()));
    // The rename comes after the child was added, so a lookup has to go by the current name of the
    // root and not by the one it was created with.
    root->SetName(seq);
  }
  EXPECT_EQ(SceneManager::FindByPath("Stage Root/2/Friend"), friends[1]);
  EXPECT_EQ(GameObject::Find("Stage Root/3/Friend"), friends[2]);
  EXPECT_EQ(SceneManager::FindByPath("Stage Root/ObjectTemplate"), nullptr);
  EXPECT_EQ(SceneManager::FindByPath("Stage Root/2/"), friends[1]->Parent());  // a trailing '/' adds nothing

  // Among siblings of one name the path takes the one that holds the rest.
  GameObject* twin = GameObject::Create("2", stage->GetTransform());
  // As first sibling the twin is met before the older "2". It has no Friend child, so the longer
  // path must go on to the next "2", while the short path stops at the twin.
  twin->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(SceneManager::FindByPath("Stage Root/2/Friend"), friends[1]);
  EXPECT_EQ(SceneManager::FindByPath("Stage Root/2"), twin);

  // An object being destroyed is out of reach at once, before the frame ends.
  GameObject::Destroy(friends[1]->Parent());
  // Both objects named "2" are now being destroyed. No Step follows, so the lookups below run
  // while the destruction is still pending.
  GameObject::Destroy(twin);
  EXPECT_EQ(SceneManager::FindByPath("Stage Root/2/Friend"), nullptr);
  EXPECT_EQ(SceneManager::FindByPath("Stage Root/1/Friend"), friends[0]);
}

TEST_F(HierarchyTest, ComponentsFindTheirSiblings) {
  // Marker can be looked up by its type with no registration, even as a local struct.
  struct Marker : Component {};
  GameObject* go = GameObject::Create("a");
  auto* marker = go->AddComponent<Marker>();
  EXPECT_EQ(go->GetTransform()->GetComponent<Marker>(), marker);
  EXPECT_EQ(marker->GetComponent<Transform>(), go->GetTransform());
}

TEST_F(HierarchyTest, SiblingOrderOperations) {
  GameObject* root = GameObject::Create("root");
  Transform* t = root->GetTransform();
  GameObject* a = GameObject::Create("a", t);
  GameObject* b = GameObject::Create("b", t);
  GameObject* c = GameObject::Create("c", t);
  // The order goes from a b c to c a b here, then to c b a when a is made last. Index 99 is past
  // the end and is clamped to 2, which gives c a b.
  c->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(t->GetChild(0)->GetGameObject(), c);
  a->GetTransform()->SetAsLastSibling();
  EXPECT_EQ(t->GetChild(2)->GetGameObject(), a);
  b->GetTransform()->SetSiblingIndex(99);
  EXPECT_EQ(b->GetTransform()->GetSiblingIndex(), 2);
  EXPECT_EQ(t->GetChild(0)->GetGameObject(), c);
  EXPECT_EQ(t->GetChild(1)->GetGameObject(), a);
}

TEST_F(HierarchyTest, SetParentKeepsWorldPositionAndRefusesCycles) {
  GameObject* parent = GameObject::Create("p");
  parent->GetTransform()->SetLocalPosition({2, 3, 0});
  parent->GetTransform()->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("c");
  child->GetTransform()->SetLocalPosition({4, 5, 0});
  // The child stays at world (4, 5) while its local position is recomputed: x becomes (4 - 2) / 2
  // = 1 from the parent's offset 2 and scale 2.
  child->GetTransform()->SetParent(parent->GetTransform());
  Vec3 world = child->GetTransform()->Position();
  EXPECT_NEAR(world.x, 4, 1e-5);
  EXPECT_NEAR(world.y, 5, 1e-5);
  EXPECT_NEAR(child->GetTransform()->LocalPosition().x, 1, 1e-5);
  // The child is already below the parent, so this call would close a loop; the parent remains a
  // root.
  parent->GetTransform()->SetParent(child->GetTransform());  // cycle: ignored
  EXPECT_EQ(parent->Parent(), nullptr);
}

TEST_F(HierarchyTest, TurnAboutVerticalAxisMirrorsX) {
  GameObject* go = GameObject::Create("flip");
  go->GetTransform()->SetLocalEulerAngles({0, 180, 0});
  // Half a turn about y sends (1, 2, 0) to (-1, 2, 0). The comparison has a tolerance because the
  // rotation is worked out in floating point.
  Vec3 p = go->GetTransform()->LocalToWorld().MultiplyPoint({1, 2, 0});
  EXPECT_NEAR(p.x, -1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
}

TEST_F(HierarchyTest, PersistentObjectsSurviveSceneLoads) {
  SceneManager::RegisterScene("First", [](Scene&) {
    GameObject::Create("Local");
    GameObject::DontDestroyOnLoad(GameObject::Create("Service"));
    return true;
  });
  SceneManager::RegisterScene("Second", [](Scene&) {
    GameObject::Create("Other");
    return true;
  });
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("First"));
  // The load destroys "Local", so it is watched through a Ref, which then tests false; a raw
  // pointer would dangle.
  Ref<GameObject> local(GameObject::Find("Local"));
  SceneManager::LoadScene("Second");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");  // deferred to the end of the frame
  engine.Step(1.0 / 60);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  EXPECT_FALSE(local);
  EXPECT_NE(GameObject::Find("Service"), nullptr);
  EXPECT_NE(GameObject::Find("Other"), nullptr);
  // A name that was never registered makes the load return false.
  EXPECT_FALSE(SceneManager::LoadSceneImmediate("Missing"));
}

}  // namespace
}  // namespace meow
