/*
 * Turns binding text into calls on components in two stages. Parse only splits the text and checks
 * its shape, while Resolve needs the objects to exist and gives back a callable that tolerates the
 * component's later removal.
 */
#include "engine/layout/EventBinding.h"

#include "engine/base/TextScan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace meow {

namespace {

MethodArg ParseArg(std::string_view text) {
  text = TextScan::Trim(text);
  // Quotes are tested first, so '3' stays text while a bare 3 becomes an int.
  if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front()) {
    return std::string(text.substr(1, text.size() - 2));
  }
  if (text == "True" || text == "true") return true;
  if (text == "False" || text == "false") return false;
  // Int comes before float, since a whole number would also read as a float.
  if (std::optional<int> i = TextScan::Number<int>(text)) return *i;
  if (std::optional<float> f = TextScan::Number<float>(text)) return *f;
  return std::string(text);
}

}  // namespace

std::vector<EventBinding::Target> EventBinding::Parse(std::string_view text) {
  std::vector<Target> out;
  while (!TextScan::Trim(text).empty()) {
    size_t semi = text.find(';');
    std::string_view one = TextScan::Trim(text.substr(0, semi));
    text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
    // Skips the gap left by a trailing or doubled ";". Text made only of such gaps throws at the
    // end.
    if (one.empty()) continue;
    auto bad = [&] {
      return LayoutError("expected Path:Type.Method or Path:Type.Method(arg), got \"" + std::string(one) + "\"");
    };
    size_t colon = one.find(':');
    if (colon == std::string_view::npos || colon == 0) throw bad();
    Target t;
    t.path = std::string(TextScan::Trim(one.substr(0, colon)));
    std::string_view rest = TextScan::Trim(one.substr(colon + 1));
    size_t open = rest.find('(');
    std::string_view call = rest.substr(0, open);
    if (open != std::string_view::npos) {
      if (rest.back() != ')') throw bad();
      // Takes what lies between the brackets: "Type.Method(3)" has 14 characters and "(" at 11, so
      // 14 - 11 - 2 = 1 character is kept.
      t.arg = ParseArg(rest.substr(open + 1, rest.size() - open - 2));
      t.hasArg = true;
    }
    // Only the part before "(" is searched, so the dot in an argument such as 1.5 is not mistaken
    // for the separator.
    size_t dot = call.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == call.size()) throw bad();
    t.type = std::string(TextScan::Trim(call.substr(0, dot)));
    t.method = std::string(TextScan::Trim(call.substr(dot + 1)));
    out.push_back(std::move(t));
  }
  if (out.empty()) throw LayoutError("empty event binding");
  return out;
}

std::function<void(const MethodArg&)> EventBinding::Resolve(const Target& target, LayoutContext& context) {
  GameObject* object = context.Resolve(target.path);
  if (!object) throw LayoutError("no object at path \"" + target.path + "\"");
  const ComponentTypeInfo* info = ComponentRegistry::Find(target.type);
  if (!info) throw LayoutError("unknown component type '" + target.type + "'");
  auto method = info->methods.find(target.method);
  if (method == info->methods.end()) throw LayoutError("unknown method '" + target.method + "' of " + target.type);
  Component* component = info->find ? info->find(*object) : nullptr;
  if (!component) throw LayoutError("no " + target.type + " on \"" + target.path + "\"");
  Ref<Component> ref(component);
  auto invoke = method->second;
  return [ref, invoke](const MethodArg& arg) {
    // A call to a component that is gone or being destroyed does nothing.
    if (Component* c = ref.Get(); c && !c->IsDestroying()) invoke(*c, arg);
  };
}

}  // namespace meow
