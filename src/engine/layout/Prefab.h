#pragma once

#include <string_view>

namespace meow {

class GameObject;
class Transform;

// Templates: prefabs/<Name>.xml in the packaged data.
class Prefab {
 public:
  // A fresh object tree built from the template under `parent` (or as a
  // root of the active scene), its components awake and enabled when it is
  // active. Null, logged with file and line, when the template is missing or
  // faulty.
  static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
};

}  // namespace meow
