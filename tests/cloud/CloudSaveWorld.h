/*
 * Sets up what a cloud save test needs: started game data, a cloud manager with a signed-in user
 * and the object store under test. The constructor builds these in a fixed order, and the test
 * then starts an upload or download and passes the task to Wait, which steps the engine until it
 * ends.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "cloud/CloudManager.h"
#include "data/DataTestEnv.h"
#include "data/XMLManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/ScriptedSignInProvider.h"
#include "support/TextFile.h"

namespace meow::test {

// A started data store, a cloud manager signed in as `userId` and the store
// under test.
class CloudSaveWorld {
 public:
  static constexpr const char* kFiles[] = {"PomletData", "User", "UserHave"};

  // The provider and the store go into static slots before the manager is created, so it finds
  // both from its first frame. Three frames are enough to sign in a returning user, who gets no
  // prompt.
  CloudSaveWorld(std::shared_ptr<ObjectStore> store, const std::string& userId) {
    DataTestEnv::MarkStarted();
    xml = GameObject::Create("XMLManager")->AddComponent<XMLManager>();
    DataTestEnv::Start(*xml);
    auto provider = std::make_shared<ScriptedSignInProvider>();
    provider->SetCurrentUser(AuthUser{userId, "Mina", false});
    CloudManager::SetSignInProvider(provider);
    CloudManager::SetObjectStore(std::move(store));
    cloud = GameObject::Create("Services")->AddComponent<CloudManager>();
    Frames(3);
  }
  // Runs before the members are destroyed and empties the static slots, so the next world does not
  // inherit this store or user.
  ~CloudSaveWorld() {
    CloudManager::SetSignInProvider(nullptr);
    CloudManager::SetObjectStore(nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  // Steps frames until the task ends (at most about ten seconds).
  CloudOutcome Wait(const std::shared_ptr<CloudTask>& task) {
    for (int i = 0; i < 2000 && !task->Ready(); ++i) {
      engine.Step(1.0 / 60);
      // Asked again after the step, so a task that has just ended costs no further sleep.
      if (!task->Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A task that is still running comes back as a failure with its own text, so the test reports
    // it and does not hang.
    return task->Ready() ? task->value : CloudOutcome::Fail("the task never ended");
  }

  std::filesystem::path Local(const std::string& name) const { return env.Working(name); }
  std::string LocalBytes(const std::string& name) const { return ReadText(Local(name)); }

  // Declared before the engine, so the engine is destroyed while the data environment still
  // exists.
  DataTestEnv env;
  Engine engine;
  XMLManager* xml = nullptr;
  CloudManager* cloud = nullptr;
};

}  // namespace meow::test
