#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/layout/LayoutAssets.h"

namespace meow::fields {

// Common field setters for component registrations:
//   ComponentType<Panel>("Panel").Field("okButton", fields::Ref(&Panel::okButton));

// The object at `path`, or its component of type C.
template <class C>
meow::Ref<C> Target(GameObject* object, const std::string& path) {
  if (!object) throw LayoutError("no object at '" + path + "'");
  if constexpr (std::is_same_v<C, GameObject>) {
    return object;
  } else {
    C* component = object->GetComponent<C>();
    if (!component) throw LayoutError("'" + path + "' lacks the component the field needs");
    return component;
  }
}

// A reference to another object of the file, or to a component of type C on it.
template <class T, class C>
auto Ref(meow::Ref<C> T::*member) {
  return [member](T& owner, const FieldValue& value) {
    meow::Ref<T> self(&owner);
    const std::string path = value.String();
    value.ObjectRef([self, member, path](GameObject* object) {
      if (self) self.Get()->*member = Target<C>(object, path);
    });
  };
}

// A space separated list of such references, kept in order.
template <class T, class C>
auto RefList(std::vector<meow::Ref<C>> T::*member) {
  return [member](T& owner, const FieldValue& value) {
    meow::Ref<T> self(&owner);
    std::istringstream words(value.String());
    std::vector<std::string> paths;
    for (std::string path; words >> path;) paths.push_back(path);
    (owner.*member).assign(paths.size(), meow::Ref<C>());
    LayoutContext& context = value.Context();
    for (size_t i = 0; i < paths.size(); ++i) {
      context.Defer([self, member, i, path = paths[i], &context] {
        if (self) (self.Get()->*member)[i] = Target<C>(context.Resolve(path), path);
      });
    }
  };
}

template <class T>
auto String(std::string T::*member) {
  return [member](T& owner, const FieldValue& value) { owner.*member = value.String(); };
}
template <class T>
auto Int(int T::*member) {
  return [member](T& owner, const FieldValue& value) { owner.*member = value.Int(); };
}
template <class T>
auto Float(float T::*member) {
  return [member](T& owner, const FieldValue& value) { owner.*member = value.Float(); };
}
template <class T>
auto Bool(bool T::*member) {
  return [member](T& owner, const FieldValue& value) { owner.*member = value.Bool(); };
}

// A sprite by its layout name ("Atlas/name" or a resource path); empty for none.
template <class T>
auto Sprite(std::shared_ptr<meow::Sprite> T::*member) {
  return [member](T& owner, const FieldValue& value) {
    if (value.Text().empty()) {
      owner.*member = nullptr;
      return;
    }
    auto sprite = LayoutAssets::FindSprite(value.Text());
    if (!sprite) throw LayoutError("no sprite \"" + value.String() + "\"");
    owner.*member = std::move(sprite);
  };
}

}  // namespace meow::fields
