#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"

namespace meow {

// Every T on the active objects of the loaded scenes (FindObjectsOfType),
// walked again only when the hierarchy changed since the last call.
template <class T>
class KeptObjects {
 public:
  const std::vector<T*>& Get() {
    if (version_ != GameObject::HierarchyVersion()) {
      version_ = GameObject::HierarchyVersion();
      found_ = GameObject::FindObjectsOfType<T>();
    }
    return found_;
  }

 private:
  uint64_t version_ = 0;
  std::vector<T*> found_;
};

}  // namespace meow
