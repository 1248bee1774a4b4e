/*
 * Derives world position, rotation and scale by walking up the parents on each call, with nothing
 * cached. World setters convert back to local values through the parent. Reparenting and sibling
 * order change the lists held by the game objects, while Find and IsChildOf walk down and up the
 * same hierarchy.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace meow {

Matrix Transform::LocalToWorld() const {
  Matrix m = LocalMatrix();
  // Each parent multiplies from the left, so a point passes through the local matrix first and the
  // root's last.
  for (GameObject* p = GetGameObject()->Parent(); p; p = p->Parent()) m = p->GetTransform()->LocalMatrix() * m;
  return m;
}

Vec3 Transform::Position() const { return LocalToWorld().Translation(); }

void Transform::SetPosition(Vec3 world) {
  Transform* parent = Parent();
  localPosition_ = parent ? parent->WorldToLocal().MultiplyPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  Quaternion q = localRotation_;
  for (GameObject* p = GetGameObject()->Parent(); p; p = p->Parent()) q = p->GetTransform()->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quaternion world) {
  Transform* parent = Parent();
  if (!parent) {
    localRotation_ = world;
    return;
  }
  Quaternion p = parent->Rotation();
  // The conjugate is the inverse of a unit quaternion, so this removes the parent's rotation; it
  // relies on p being normalized.
  localRotation_ = Quaternion{-p.x, -p.y, -p.z, p.w} * world;
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale_;
  // Scales multiply per axis and rotations between them are ignored, so the result is approximate
  // under rotated, unevenly scaled parents.
  for (GameObject* p = GetGameObject()->Parent(); p; p = p->Parent()) s = s.Scaled(p->GetTransform()->localScale_);
  return s;
}

Transform* Transform::Parent() const {
  GameObject* p = GetGameObject()->Parent();
  return p ? p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* self = GetGameObject();
  GameObject* newParent = parent ? parent->GetGameObject() : nullptr;
  // An object with neither parent nor scene_ goes on, so that it can be placed among a scene's
  // roots.
  if (newParent == self->Parent() && (newParent || self->scene_)) return;
  for (GameObject* p = newParent; p; p = p->Parent()) {
    if (p == self) return;  // would make a cycle
  }
  // Read before Reparent, because these values depend on the old parent chain.
  Vec3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vec3 worldScale = LossyScale();
  Scene* scene = newParent ? nullptr : self->GetScene();
  size_t end = newParent ? newParent->ChildCount() : scene->RootObjects().size();
  self->Reparent(newParent, scene, end);
  if (!worldPositionStays) return;
  SetPosition(worldPos);
  SetRotation(worldRot);
  Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
  // World scale 6 under a parent scale of 2 gives local 3; on an axis where the parent is 0, the
  // world value is used as it is.
  auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
  localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                 divide(worldScale.z, parentScale.z)};
}

size_t Transform::ChildCount() const { return GetGameObject()->ChildCount(); }

Transform* Transform::GetChild(size_t index) const { return GetGameObject()->Child(index)->GetTransform(); }

int Transform::GetSiblingIndex() const {
  GameObject* self = GetGameObject();
  const auto& siblings = self->Siblings();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == self) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* self = GetGameObject();
  auto& siblings = self->Siblings();
  int from = GetSiblingIndex();
  // Out-of-range indices are clamped: -1 means first, and anything too large means last.
  int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  GameObject::HierarchyChanged();
  auto owned = std::move(siblings[static_cast<size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  // The index counts after the removal: moving A to 2 in A B C D gives B C A D.
  siblings.insert(siblings.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(GetGameObject()->Siblings().size()) - 1); }

Transform* Transform::Find(std::string_view path) const {
  // Ends the recursion, and also makes "A/" find the same object as "A".
  if (path.empty()) return const_cast<Transform*>(this);
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (size_t i = 0; i < ChildCount(); ++i) {
    Transform* child = GetChild(i);
    if (child->GetGameObject()->Name() != name || child->GetGameObject()->IsDestroying()) continue;
    if (Transform* found = child->Find(rest)) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->Parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

}  // namespace meow
