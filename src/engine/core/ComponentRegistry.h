#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace meow {

class Component;
class GameObject;

// A fault in a layout file; the loader adds the file and line.
struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a layout loader offers to field setters.
class LayoutContext {
 public:
  virtual ~LayoutContext() = default;
  // Runs after the whole tree of the file is built (references by path).
  virtual void Defer(std::function<void()> action) = 0;
  // Object by "/" path from the root of the file being loaded; null if none.
  virtual GameObject* Resolve(std::string_view path) = 0;
};

// The text of one field in a layout file, with checked conversions that
// throw `LayoutError` on malformed text.
class FieldValue {
 public:
  FieldValue(std::string_view text, LayoutContext& context) : text_(text), context_(context) {}

  std::string_view Text() const { return text_; }
  std::string String() const { return std::string(text_); }
  float Float() const;
  int Int() const;
  bool Bool() const;
  std::vector<float> Floats() const;  // separated by spaces, tabs or a comma
  Vec2 ToVec2() const;
  Vec3 ToVec3() const;  // two numbers give z = 0
  Color ToColor() const;  // "#RRGGBB", "#RRGGBBAA", or three or four numbers 0..1
  // The object at this field's path, delivered once the tree is built.
  void ObjectRef(std::function<void(GameObject*)> assign) const;
  LayoutContext& Context() const { return context_; }

 private:
  std::string_view text_;
  LayoutContext& context_;
};

// Argument of a method bound from a layout file to an event.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

struct ComponentTypeInfo {
  std::string name;
  std::function<Component*(GameObject&)> add;
  // The first component of this type on an object, or null (event bindings).
  std::function<Component*(GameObject&)> find;
  std::map<std::string, std::function<void(Component&, const FieldValue&)>, std::less<>> fields;
  std::map<std::string, std::function<void(Component&, const MethodArg&)>, std::less<>> methods;
};

// Component types by the names layout files use.
class ComponentRegistry {
 public:
  static void Register(ComponentTypeInfo info);
  static const ComponentTypeInfo* Find(std::string_view name);
};

// Builder that registers a component type when it goes out of scope:
//   ComponentType<Button>("Button").Field("interactable", ...).Method("Press", &Button::Press);
template <class T>
class ComponentType {
 public:
  explicit ComponentType(std::string name) {
    info_.name = std::move(name);
    info_.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    info_.find = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
  }
  ~ComponentType() { ComponentRegistry::Register(std::move(info_)); }
  ComponentType(const ComponentType&) = delete;
  ComponentType& operator=(const ComponentType&) = delete;

  ComponentType& Field(std::string name, std::function<void(T&, const FieldValue&)> set) {
    info_.fields[std::move(name)] = [set = std::move(set)](Component& c, const FieldValue& v) {
      set(static_cast<T&>(c), v);
    };
    return *this;
  }
  // Binds `void T::method()`, ignoring any argument.
  ComponentType& Method(std::string name, void (T::*method)()) {
    info_.methods[std::move(name)] = [method](Component& c, const MethodArg&) { (static_cast<T&>(c).*method)(); };
    return *this;
  }
  template <class A>
  ComponentType& Method(std::string name, void (T::*method)(A)) {
    info_.methods[std::move(name)] = [method](Component& c, const MethodArg& arg) {
      using V = std::decay_t<A>;
      if (const V* value = std::get_if<V>(&arg)) {
        (static_cast<T&>(c).*method)(*value);
        return;
      }
      if constexpr (std::is_same_v<V, float>) {
        if (const int* i = std::get_if<int>(&arg)) {
          (static_cast<T&>(c).*method)(static_cast<float>(*i));  // "(3)" bound to a float method
          return;
        }
      }
      (static_cast<T&>(c).*method)(V{});
    };
    return *this;
  }

 private:
  ComponentTypeInfo info_;
};

}  // namespace meow
