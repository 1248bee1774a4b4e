#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace meow {

class Scene;

// A named node of a scene: a transform, components and children. A parent
// owns its children; a scene owns its roots.
class GameObject : public Object {
 public:
  // Creates an active object under `parent`, or as a root of the active scene.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    layer_ = layer;
    HierarchyChanged();
  }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Transform* GetTransform() const { return transform_; }
  GameObject* Parent() const { return parent_; }
  Scene* GetScene() const;
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const { return children_[index].get(); }
  // Path of names from the scene root, "/" separated.
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
      ReplaceTransform(std::move(owned));
    } else {
      Attach(std::move(owned));
    }
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsDestroying()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&out](T* t) { out.push_back(t); });
    return out;
  }

  // Calls `f` with every T on the object, making no list.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (const auto& c : components_) {
      if (c->IsDestroying()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) f(t);
    }
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Deferred to the end of the frame; safe from any callback, even on itself.
  static void Destroy(Object* object);
  // Moves a root object into the persistent scene that survives scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  // Active objects of the loaded scenes by name, or by "/" path from a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType();
  // Every T on the active objects of the loaded scenes, roots being destroyed
  // left out, in scene order and pre-order within each tree.
  template <class T>
  static std::vector<T*> FindObjectsOfType();

  // Changes whenever an object is made, destroyed, (de)activated, moved in
  // the hierarchy or gains or loses a component; what is walked from the
  // hierarchy may be kept while it stays the same.
  static uint64_t HierarchyVersion() { return hierarchyVersion_; }

 private:
  static void HierarchyChanged() { ++hierarchyVersion_; }
  static inline uint64_t hierarchyVersion_ = 1;

  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class SceneManager;
  friend void FlushDestroys(struct EngineState& state);

  explicit GameObject(std::string name);

  void Attach(std::unique_ptr<Component> component);
  void ReplaceTransform(std::unique_ptr<Transform> replacement);
  void RemoveDestroyedComponents();
  // Moves this object under `newParent` (or to the root of `scene`) at `index`.
  void Reparent(GameObject* newParent, Scene* scene, size_t index);
  std::unique_ptr<GameObject> Detach();
  std::vector<std::unique_ptr<GameObject>>& Siblings() const;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      child->CollectInChildren<T>(out, includeInactive);
    }
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace meow

#include "engine/core/Scene.h"

namespace meow {
template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::FindObjectOfType() {
  for (Scene* scene : Scene::Loaded()) {
    for (GameObject* root : scene->RootObjects()) {
      if (T* found = root->GetComponentInChildren<T>(false)) return found;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
  std::vector<T*> out;
  for (Scene* scene : Scene::Loaded()) {
    for (GameObject* root : scene->RootObjects()) {
      if (!root->IsDestroying()) root->CollectInChildren<T>(out, false);
    }
  }
  return out;
}
}  // namespace meow
