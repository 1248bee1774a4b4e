/*
 * Implements the object tree: creation, activation, moving, lookup and deferred destruction. Each
 * object is owned by its parent's child list or, for a root, by its scene's root list, and moving
 * it hands that ownership over. Changes in effective activity are reported to Lifecycle. Destroy
 * marks and queues an object, and FlushDestroys later makes the final calls and frees it through
 * Detach.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineState.h"
#include "engine/core/Lifecycle.h"

namespace meow {

namespace {

// Splits at the first slash: "a/b/c" gives "a" and "b/c". Without a slash the head is the whole
// text and the rest is empty.
void SplitFirst(std::string_view path, std::string_view& head, std::string_view& rest) {
  size_t slash = path.find('/');
  head = path.substr(0, slash);
  rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
}

void CollectTree(GameObject& object, std::vector<GameObject*>& objects);

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  // The transform takes slot 0 of the components, and ReplaceTransform relies on finding it there.
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  HierarchyChanged();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  if (parent) {
    GameObject* p = parent->GetGameObject();
    raw->parent_ = p;
    p->children_.push_back(std::move(owned));
  } else {
    Scene* scene = SceneManager::ActiveScene();
    // Roots alone carry a scene pointer. A child leaves it null and finds its scene by climbing to
    // the root.
    raw->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
  return raw;
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

// Under an inactive parent just the flag changes, because the effective state stays inactive.
// Otherwise Lifecycle is told before the flag is cleared but after it is set, so in both cases the
// object still counts as active during the call.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  HierarchyChanged();
  bool parentActive = !parent_ || parent_->ActiveInHierarchy();
  if (!active && parentActive) Lifecycle::Deactivated(*this);
  activeSelf_ = active;
  if (active && parentActive && !IsDestroying()) Lifecycle::Activated(*this);
}

Scene* GameObject::GetScene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Built from the object upwards, each ancestor going in front: "Ok" becomes "Panel/Ok", then
  // "Menu/Panel/Ok".
  for (const GameObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
  return path;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  HierarchyChanged();
  component->gameObject_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  // Comes after the component is owned and listed, so lifecycle code can already reach it through
  // its object.
  if (auto* b = dynamic_cast<Behaviour*>(raw)) Lifecycle::Attached(*b);
}

// Swaps in another transform while keeping the local position, rotation and scale. The old one is
// freed when slot 0 is overwritten, so pointers to it must be fetched again.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
  HierarchyChanged();
  replacement->gameObject_ = this;
  replacement->localPosition_ = transform_->localPosition_;
  replacement->localRotation_ = transform_->localRotation_;
  replacement->localScale_ = transform_->localScale_;
  transform_ = replacement.get();
  components_[0] = std::move(replacement);
}

void GameObject::RemoveDestroyedComponents() {
  HierarchyChanged();
  std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->IsDestroying(); });
}

// The list that owns this object. It needs a parent or a scene, so it must not be called between
// Detach and the setting of a new place.
std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
  return parent_ ? parent_->children_ : scene_->roots_;
}

// Takes the object out of its owning list and gives the ownership to the caller. Dropping the
// result frees the object with its whole subtree.
std::unique_ptr<GameObject> GameObject::Detach() {
  HierarchyChanged();
  auto& siblings = Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  scene_ = nullptr;
  return owned;
}

// Moves the object under a new parent or, when that is null, to the roots of the scene. The index
// counts positions after removal: moving A to 2 in A, B, C gives B, C, A. An index past the end
// appends.
void GameObject::Reparent(GameObject* newParent, Scene* scene, size_t index) {
  bool wasActive = ActiveInHierarchy();
  std::unique_ptr<GameObject> owned = Detach();
  parent_ = newParent;
  scene_ = newParent ? nullptr : scene;
  auto& siblings = Siblings();
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
  HierarchyChanged();
  bool nowActive = ActiveInHierarchy();
  // A move between two active places, or two inactive ones, sends no lifecycle calls.
  if (IsDestroying() || wasActive == nowActive) return;
  if (nowActive) {
    Lifecycle::Activated(*this);
  } else {
    Lifecycle::Deactivated(*this);
  }
}

namespace {

void CollectTree(GameObject& object, std::vector<GameObject*>& objects) {
  objects.push_back(&object);
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectTree(*object.Child(i), objects);
}

}  // namespace

// Marks the object at once but leaves the freeing to FlushDestroys, and a repeated call does
// nothing. The argument must be a GameObject or a Component, since FlushDestroys casts whatever is
// not a GameObject to Component.
void GameObject::Destroy(Object* object) {
  if (!object || object->IsDestroying()) return;
  HierarchyChanged();
  EngineState& state = Engine::Current().State();
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    std::vector<GameObject*> tree;
    CollectTree(*go, tree);
    // The entire subtree is marked and its routines stopped now, so that none of them resumes
    // before the flush.
    for (GameObject* o : tree) {
      o->MarkDestroying();
      for (Behaviour* b : o->GetComponents<Behaviour>()) state.routines.StopOwnedBy(b->Id());
    }
  } else if (dynamic_cast<Transform*>(object)) {
    return;  // a transform goes with its object
  } else {
    object->MarkDestroying();
    state.routines.StopOwnedBy(object->Id());
  }
  // One id is enough for a tree, as the children are freed with their parent.
  state.pendingDestroy.push_back(object->Id());
}

// Climbs to the root first, because scenes own roots; the whole tree around the object moves with
// it. A tree that is already persistent stays where it is.
void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  Scene* persistent = SceneManager::PersistentScene();
  if (object->scene_ == persistent) return;
  object->Reparent(nullptr, persistent, persistent->roots_.size());
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  std::string_view head, rest;
  SplitFirst(nameOrPath, head, rest);
  for (Scene* scene : Scene::Loaded()) {
    for (GameObject* root : scene->RootObjects()) {
      if (!root->activeSelf_ || root->IsDestroying()) continue;
      if (!rest.empty()) {
        // For "Menu/Panel/Ok" the root must be named "Menu", and "Panel/Ok" is then looked up
        // below it. When that fails, the search goes on with the next root.
        if (root->name_ != head) continue;
        Transform* t = root->transform_->Find(rest);
        if (t && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
        continue;
      }
      // A plain name: search the whole active tree, pre-order.
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->name_ == nameOrPath) return o;
        // Pushed in reverse, so the first child is popped first and its subtree is searched before
        // its siblings.
        for (size_t i = o->children_.size(); i-- > 0;) {
          if (o->children_[i]->activeSelf_) stack.push_back(o->children_[i].get());
        }
      }
    }
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* scene : Scene::Loaded()) {
    for (GameObject* root : scene->RootObjects()) {
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping here leaves the children unpushed, so an inactive object hides its whole
        // subtree. One being destroyed is left out itself, but its children are still visited.
        if (!o->activeSelf_) continue;
        if (o->tag_ == tag && !o->IsDestroying()) out.push_back(o);
        for (size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i].get());
      }
    }
  }
  return out;
}

// Returns the first match in scene and tree order, after collecting every match, so it costs as
// much as the full search.
GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

}  // namespace meow
