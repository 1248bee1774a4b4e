/*
 * Checks that one instance of a service survives repeated loads of a scene that contains it. Awake
 * passes the current holder to ClaimSingleInstance and takes over the static Ref only if the claim
 * succeeds. The first one moves to the persistent scene, while later ones are destroyed with their
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SingleInstance.h"

namespace meow {
namespace {

class Service : public Behaviour {
 public:
  static inline Ref<Service> instance;
  bool claimed = false;

 protected:
  void Awake() override {
    claimed = ClaimSingleInstance(*this, instance.Get());
    // Set only on success, so that a failed claim leaves the reference on the first instance.
    if (claimed) instance = this;
  }
};

TEST(SingleInstanceTest, FirstIsKeptAcrossLoadsLaterOnesDestroyThemselves) {
  Engine engine;
  SceneManager::RegisterScene("Screen", [](Scene&) {
    GameObject* root = GameObject::Create("Services");
    GameObject::Create("Audio", root->GetTransform())->AddComponent<Service>();
    return true;
  });
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Screen"));
  Service* first = Service::instance.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->claimed);
  EXPECT_EQ(first->GetGameObject()->GetScene(), SceneManager::PersistentScene());

  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Screen"));  // brings a duplicate
  // The duplicate's destruction is deferred, so a frame has to pass before its object is gone.
  engine.Step(1.0 / 60);
  EXPECT_EQ(Service::instance.Get(), first);
  EXPECT_EQ(SceneManager::ActiveScene()->FindByPath("Services/Audio"), nullptr);  // the duplicate's object is gone

  GameObject::Destroy(first->GetGameObject());  // a dying instance does not block a new one
  // No frame is stepped after Destroy: the old instance is still pending and the new claim
  // succeeds all the same.
  auto* next = GameObject::Create("Again")->AddComponent<Service>();
  EXPECT_TRUE(next->claimed);
  // The reference is static and would otherwise outlast this test.
  Service::instance = nullptr;
}

}  // namespace
}  // namespace meow
