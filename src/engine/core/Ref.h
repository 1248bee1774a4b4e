#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace meow {

// A handle to an engine object that reads as null once the object is gone.
// Keep these, never raw pointers, across frames, callbacks and routines.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return Get() == other; }
  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace meow
