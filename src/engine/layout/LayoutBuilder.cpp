/*
 * Walks a parsed layout tree depth first, creating objects and components and setting fields as it
 * meets them, while anything put off through Defer waits until the tree is complete. BuildScene
 * and BuildPrefab each make one BuildContext, which holds the current line, the queued actions and
 * the roots built so far, and pass their walk to RunBuild. RunBuild runs the walk, then the queue,
 * and on an error writes the message and destroys the roots. A template inside a layout goes back
 * through BuildPrefab with a context of its own, so its queue has run before the outer walk goes
 * on.
 */
#include "engine/layout/LayoutBuilder.h"

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutLoader.h"

namespace meow {

namespace {

// A build error already carrying its line.
struct LocatedError {
  // Not derived from std::exception, so Guarded lets it pass unchanged and RunBuild reports it
  // with this line, not the context's current one.
  int line;
  std::string message;
};

class BuildContext : public LayoutContext {
 public:
  explicit BuildContext(const LayoutDocument& doc) : doc_(doc) {}

  // Stores the current line with the action, since line_ will have moved on by the time the action
  // runs and its error must still point at the element that asked for it.
  void Defer(std::function<void()> action) override { deferred_.push_back({line_, std::move(action)}); }

  // Splits at the first slash: "Root/Child" compares "Root" with the root names and hands "Child"
  // to that root's Find, while a path without a slash returns the root itself. When several roots
  // share the name and the rest of the path is not under the first, the search goes on to the
  // next. Null means no match.
  GameObject* Resolve(std::string_view path) override {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const Ref<GameObject>& root : roots_) {
      if (!root || root->Name() != head) continue;
      if (slash == std::string_view::npos) return root.Get();
      if (Transform* t = root->GetTransform()->Find(path.substr(slash + 1))) return t->GetGameObject();
    }
    return nullptr;
  }

  // `top`: a root of the file (paths start from its name).
  GameObject* BuildObject(const pugi::xml_node& node, Transform* parent, bool top) {
    line_ = doc_.LineOf(node);
    std::string name = "GameObject";
    if (pugi::xml_attribute a = node.attribute("name")) name = a.value();
    GameObject* go = nullptr;
    if (pugi::xml_attribute t = node.attribute("template")) {
      go = BuildFromTemplate(node, t.value(), parent);
      if (node.attribute("name")) go->SetName(name);
    } else {
      go = GameObject::Create(name, parent);
    }
    // Recorded before attributes and children are read, so an error in those still finds the root
    // in DestroyBuilt. Nested objects are not recorded: they hang under their root.
    if (top) roots_.emplace_back(go);
    // Starts from the object's own state, so a template's active flag holds unless this element
    // has an active attribute. The attribute is only noted in the loop and applied after the
    // children are built.
    bool active = go->ActiveSelf();
    for (pugi::xml_attribute a : node.attributes()) {
      std::string_view key = a.name();
      FieldValue value(a.value(), *this);
      Guarded([&] {
        // Both were used above to create the object; the empty branch keeps them from being
        // reported as unknown attributes.
        if (key == "name" || key == "template") {
        } else if (key == "tag") {
          go->SetTag(a.value());
        } else if (key == "layer") {
          int layer = value.Int();
          if (layer < 0 || layer > 31) throw LayoutError("layer must be 0 to 31");
          go->SetLayer(layer);
        } else if (key == "active") {
          active = value.Bool();
        } else {
          throw LayoutError("unknown attribute '" + std::string(key) + "' of Object");
        }
      });
    }
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::strcmp(child.name(), "Object") == 0) {
        BuildObject(child, go->GetTransform(), false);
      } else {
        BuildComponent(child, *go);
      }
    }
    go->SetActive(active);
    return go;
  }

  // <Object template="Name"/>: a fresh tree of prefabs/Name.xml in place; its
  // own references resolve inside it. The element may only rename it, tag it
  // or set it active.
  GameObject* BuildFromTemplate(const pugi::xml_node& node, const std::string& templateName, Transform* parent) {
    constexpr int kMaxNesting = 8;
    // Looks for element nodes only, so comments or text inside the element are accepted.
    if (node.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })) {
      throw LocatedError{line_, "an Object made from a template holds no children or components"};
    }
    // The depth is static because each nested template has its own context and a member would
    // restart at zero. With the limit at 8, eight templates may nest and the ninth is refused,
    // which also ends a template that includes itself.
    if (templateDepth >= kMaxNesting) throw LocatedError{line_, "templates nested too deep (a template in itself?)"};
    auto templateDoc = LayoutLoader::PrefabDocument(templateName);
    if (!templateDoc) throw LocatedError{line_, "no template '" + templateName + "'"};
    std::string error;
    ++templateDepth;
    // BuildPrefab reports LocatedError and std::exception by returning null, so the depth is
    // lowered again after those failures too. Its message already names the template's file and
    // line; the throw below puts the line of the placing element in front.
    GameObject* go = LayoutBuilder::BuildPrefab(*templateDoc, parent, &error);
    --templateDepth;
    if (!go) throw LocatedError{line_, "template '" + templateName + "': " + error};
    return go;
  }

  void BuildComponent(const pugi::xml_node& node, GameObject& go) {
    line_ = doc_.LineOf(node);
    const ComponentTypeInfo* info = ComponentRegistry::Find(node.name());
    if (!info) throw LocatedError{line_, "unknown component type '" + std::string(node.name()) + "'"};
    Component* component = nullptr;
    // Errors thrown while adding get this element's line; a null result is reported separately
    // below.
    Guarded([&] { component = info->add(go); });
    if (!component) throw LocatedError{line_, "cannot add component '" + info->name + "'"};
    for (pugi::xml_attribute a : node.attributes()) {
      // Attributes are applied in document order, each through the setter registered under its
      // exact name. The name is passed to Guarded so that a bad value reads "field: reason".
      auto field = info->fields.find(std::string_view(a.name()));
      if (field == info->fields.end()) {
        throw LocatedError{line_, "unknown field '" + std::string(a.name()) + "' of " + info->name};
      }
      FieldValue value(a.value(), *this);
      Guarded([&] { field->second(*component, value); }, std::string(a.name()));
    }
  }

  void RunDeferred() {
    // Deferred actions may defer more; run until none is left.
    for (size_t i = 0; i < deferred_.size(); ++i) {
      line_ = deferred_[i].line;
      // Moved out before the call because the action may push to deferred_ and reallocate it,
      // which would destroy a function still running inside the vector. Indexing, not iterators,
      // keeps the loop valid for the same reason.
      auto action = std::move(deferred_[i].action);
      Guarded(action);
    }
    deferred_.clear();
  }

  void DestroyBuilt() {
    for (const Ref<GameObject>& root : roots_) {
      // The Ref is tested first because a root may already be gone by the time the build is
      // undone.
      if (root) GameObject::Destroy(root.Get());
    }
    roots_.clear();
  }

  std::string Describe(const LocatedError& e) const {
    return doc_.FileName() + ":" + std::to_string(e.line) + ": " + e.message;
  }

  int Line() const { return line_; }

 private:
  template <class F>
  void Guarded(F&& f, const std::string& field = {}) {
    try {
      f();
    } catch (const LayoutError& e) {
      throw LocatedError{line_, field.empty() ? e.what() : field + ": " + e.what()};
    }
  }

  struct Deferred {
    int line;
    std::function<void()> action;
  };
  static inline int templateDepth = 0;
  const LayoutDocument& doc_;
  int line_ = 0;
  std::vector<Deferred> deferred_;
  std::vector<Ref<GameObject>> roots_;
};

// Runs a build, turning any error into a message and undoing the build.
template <class F>
bool RunBuild(BuildContext& context, std::string* error, F&& build) {
  try {
    build();
    context.RunDeferred();
    return true;
  } catch (const LocatedError& e) {
    if (error) *error = context.Describe(e);
  } catch (const std::exception& e) {
    // Other exceptions carry no line, so the line last entered by the walk or the queue is used.
    if (error) *error = context.Describe({context.Line(), e.what()});
  }
  context.DestroyBuilt();
  return false;
}

}  // namespace

bool LayoutBuilder::BuildScene(const LayoutDocument& doc, std::string* error) {
  BuildContext context(doc);
  pugi::xml_node root = doc.Xml().document_element();
  return RunBuild(context, error, [&] {
    // Checked inside the callback so that a wrong root element takes the same error path as a
    // failure deeper in the tree.
    if (std::strcmp(root.name(), "Scene") != 0) {
      throw LocatedError{doc.LineOf(root), "a scene file starts with <Scene>, not <" + std::string(root.name()) + ">"};
    }
    for (pugi::xml_node child : root.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::strcmp(child.name(), "Object") != 0) {
        throw LocatedError{doc.LineOf(child), "expected <Object>, got <" + std::string(child.name()) + ">"};
      }
      context.BuildObject(child, nullptr, true);
    }
  });
}

GameObject* LayoutBuilder::BuildPrefab(const LayoutDocument& doc, Transform* parent, std::string* error) {
  BuildContext context(doc);
  pugi::xml_node root = doc.Xml().document_element();
  GameObject* built = nullptr;
  bool ok = RunBuild(context, error, [&] {
    pugi::xml_node object = root;
    if (std::strcmp(root.name(), "Prefab") == 0) {
      object = {};
      for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        // A non-null object means one was already found, so the second element is reported at its
        // own line, as is a first element of another name.
        if (object || std::strcmp(child.name(), "Object") != 0) {
          throw LocatedError{doc.LineOf(child), "a template holds exactly one <Object>"};
        }
        object = child;
      }
      if (!object) throw LocatedError{doc.LineOf(root), "a template holds exactly one <Object>"};
    } else if (std::strcmp(root.name(), "Object") != 0) {
      throw LocatedError{doc.LineOf(root), "a template file starts with <Prefab> or <Object>"};
    }
    built = context.BuildObject(object, parent, true);
  });
  // Built is set before the queue runs, so a failing deferred action leaves it pointing at a
  // destroyed object; only ok tells whether it may be returned.
  return ok ? built : nullptr;
}

}  // namespace meow
