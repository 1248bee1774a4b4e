#pragma once

namespace meow {

// While one is alive, new components get no Awake/OnEnable; when the last one
// ends they are delivered in creation order to those active in the hierarchy.
// Loaders use it so that fields are set before Awake runs.
class LifecycleBatch {
 public:
  LifecycleBatch();
  ~LifecycleBatch();
  LifecycleBatch(const LifecycleBatch&) = delete;
  LifecycleBatch& operator=(const LifecycleBatch&) = delete;
};

}  // namespace meow
