#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace meow {

class GameObject;
class Scene;

// Scenes by name. A load requested during a frame happens at its end: the
// active scene's objects are destroyed and the new scene is built.
class SceneManager {
 public:
  using Builder = std::function<bool(Scene&)>;

  // A scene built by code; wins over the layout-file source for that name.
  static void RegisterScene(std::string name, Builder builder);
  // Builds scenes that have no registered builder (the layout-file loader).
  static void SetSceneSource(std::function<bool(std::string_view name, Scene&)> source);

  static void LoadScene(std::string name);
  // Replaces the active scene now; for start-up and tests.
  static bool LoadSceneImmediate(const std::string& name);
  static Scene* ActiveScene();
  static Scene* PersistentScene();
  static const std::string& ActiveSceneName();
  // Object by "/" path from a root of the active scene, then the persistent one.
  static GameObject* FindByPath(std::string_view path);

  static Event<const std::string&>& SceneLoaded();
};

}  // namespace meow
