/*
 * Registers scene builders, records load requests and swaps the active scene, all through the
 * engine's shared state. An immediate load destroys the old objects, puts an empty scene in place,
 * lets a builder or the scene source fill it, then tells the listeners.
 */
#include "engine/core/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifecycleBatch.h"

namespace meow {

namespace {
EngineState& S() { return Engine::Current().State(); }
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
  S().sceneBuilders[std::move(name)] = std::move(builder);
}

void SceneManager::SetSceneSource(std::function<bool(std::string_view, Scene&)> source) {
  S().sceneSource = std::move(source);
}

void SceneManager::LoadScene(std::string name) {
  // Only the name is kept, so a later request replaces one still pending.
  S().pendingScene = std::move(name);
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
  EngineState& state = S();
  auto builder = state.sceneBuilders.find(name);
  // Checked before the teardown, so an unknown name leaves the current scene untouched.
  if (builder == state.sceneBuilders.end() && !state.sceneSource) {
    Log::Error("Scene not found: " + name);
    return false;
  }
  // Tear down the old scene's objects with their OnDisable/OnDestroy.
  for (GameObject* root : state.activeScene->RootObjects()) GameObject::Destroy(root);
  // Flushed while the old scene is still the active one, before its replacement.
  FlushDestroys(state);

  state.activeScene = std::make_unique<Scene>(name);
  bool ok;
  {
    // The batch covers just the building and closes before listeners hear of the scene.
    LifecycleBatch batch;
    ok = builder != state.sceneBuilders.end() ? builder->second(*state.activeScene)
                                               : state.sceneSource(name, *state.activeScene);
  }
  if (!ok) {
    Log::Error("Scene failed to load: " + name);
    // The new scene stays active with whatever was built; the old one is gone and sceneLoaded is
    // not raised.
    return false;
  }
  state.sceneLoaded.Invoke(name);
  return true;
}

Scene* SceneManager::ActiveScene() { return S().activeScene.get(); }
Scene* SceneManager::PersistentScene() { return S().persistentScene.get(); }
const std::string& SceneManager::ActiveSceneName() { return S().activeScene->Name(); }

GameObject* SceneManager::FindByPath(std::string_view path) {
  for (Scene* scene : Scene::Loaded()) {
    if (GameObject* found = scene->FindByPath(path)) return found;
  }
  return nullptr;
}

Event<const std::string&>& SceneManager::SceneLoaded() { return S().sceneLoaded; }

}  // namespace meow
