#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace meow {

class GameObject;

// A set of root objects loaded together. The persistent scene holds what
// survives scene loads.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  std::vector<GameObject*> RootObjects() const;
  // Object by "/" path from a root of this scene, inactive ones included.
  GameObject* FindByPath(std::string_view path) const;

  // The active scene first, then the persistent one.
  static std::array<Scene*, 2> Loaded();

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneManager;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace meow
