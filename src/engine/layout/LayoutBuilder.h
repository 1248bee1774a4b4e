#pragma once

#include <string>

namespace meow {

class GameObject;
class LayoutDocument;
class Scene;
class Transform;

// Builds objects from a layout document:
//
//   <Scene name="..."> <Object>...</Object>... </Scene>      a scene's roots
//   <Prefab> <Object>...</Object> </Prefab>  or  <Object>     one template
//
// An <Object> has the attributes name, tag, layer, active; its child
// elements are nested <Object>s and components by registered type name,
// whose attributes are the type's fields. <Object template="Name"/> places a
// fresh copy of prefabs/Name.xml instead (renamed by `name`, no child
// elements; its own references stay inside it). References by path ("Root/Child")
// and event bindings resolve once the whole tree exists. Unknown types,
// fields or attributes, malformed values and unresolved paths are errors
// ("file:line: reason"); nothing of a failed build stays.
// Callers hold a LifecycleBatch so fields are set before Awake.
class LayoutBuilder {
 public:
  // Builds the roots into the active scene.
  static bool BuildScene(const LayoutDocument& doc, std::string* error);
  static GameObject* BuildPrefab(const LayoutDocument& doc, Transform* parent, std::string* error);
};

}  // namespace meow
