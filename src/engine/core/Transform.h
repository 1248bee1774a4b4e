#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace meow {

// Position, rotation and scale relative to the parent, and the place of the
// object among its siblings. The hierarchy itself is held by the objects.
class Transform : public Component {
 public:
  ~Transform() override = default;

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q; }
  Vec3 LocalEulerAngles() const { return localRotation_.ToEuler(); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vec3 LossyScale() const;
  Matrix LocalMatrix() const { return Matrix::TRS(localPosition_, localRotation_, localScale_); }
  Matrix LocalToWorld() const;
  Matrix WorldToLocal() const { return LocalToWorld().Inverse(); }

  Transform* Parent() const;
  // With `worldPositionStays` the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const;
  Transform* GetChild(size_t index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Descendant by "/" separated names, inactive ones included; where siblings
  // share a name, the first whose subtree holds the rest of the path.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

 private:
  friend class GameObject;
  Vec3 localPosition_;
  Quaternion localRotation_;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace meow
