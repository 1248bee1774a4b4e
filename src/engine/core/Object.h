#pragma once

#include <cstdint>

namespace meow {

// Identity of an engine object: a slot index plus the slot's generation, so a
// stale id never resolves to a newer object that reuses the slot.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNull() const { return index == 0; }
};

// Base of game objects and components: registered for the lifetime of the
// instance so that `Ref<T>` handles can tell whether it still exists.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  // True from the Destroy call until the end-of-frame removal.
  bool IsDestroying() const { return destroying_; }

  static Object* Resolve(ObjectId id);

 private:
  friend class GameObject;
  void MarkDestroying() { destroying_ = true; }

  ObjectId id_;
  bool destroying_ = false;
};

}  // namespace meow
