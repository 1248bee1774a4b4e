#pragma once

#include "engine/core/Object.h"

namespace meow {

class GameObject;
class Transform;

// Something attached to a game object. Owned by its game object.
class Component : public Object {
 public:
  GameObject* GetGameObject() const { return gameObject_; }
  Transform* GetTransform() const;

  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

}  // namespace meow
