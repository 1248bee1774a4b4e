/*
 * Holds a scene's root objects and finds objects by path, matching the first name against the
 * roots and leaving the rest to Transform::Find.
 */
#include "engine/core/Scene.h"

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"

namespace meow {

Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defined here because destroying roots_ needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

GameObject* Scene::FindByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != head || root->IsDestroying()) continue;
    if (slash == std::string_view::npos) return root.get();
    // For "A/B", a root A without B is passed over and the next root named A is tried.
    if (Transform* t = root->GetTransform()->Find(path.substr(slash + 1))) return t->GetGameObject();
  }
  return nullptr;
}

std::array<Scene*, 2> Scene::Loaded() {
  EngineState& state = Engine::Current().State();
  return {state.activeScene.get(), state.persistentScene.get()};
}

}  // namespace meow
