/*
 * Keeps the table of component types by name and turns the text of layout fields into typed
 * values. Each conversion trims the text, parses it whole and reports a failure through Bad, which
 * throws LayoutError with the offending text. References to other objects cannot be resolved while
 * the tree is still being built, so they are handed to the layout context to run later.
 */
#include "engine/core/ComponentRegistry.h"

#include <charconv>
#include <map>

#include "engine/base/TextScan.h"

namespace meow {

namespace {

std::map<std::string, ComponentTypeInfo, std::less<>>& Types() {
  // Created at first use, so types may be registered during static initialisation in whatever
  // order that runs.
  static std::map<std::string, ComponentTypeInfo, std::less<>> types;
  return types;
}

[[noreturn]] void Bad(std::string_view what, std::string_view text) {
  throw LayoutError("expected " + std::string(what) + ", got \"" + std::string(text) + "\"");
}

int HexByte(std::string_view two, std::string_view whole) {
  int value = 0;
  auto [p, ec] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
  // Both digits must be consumed: "1G" stops after the 1 and is refused. The message quotes the
  // whole field rather than the two digits.
  if (ec != std::errc() || p != two.data() + two.size()) Bad("a colour", whole);
  return value;
}

}  // namespace

void ComponentRegistry::Register(ComponentTypeInfo info) {
  std::string name = info.name;
  // A second registration under the same name replaces the first.
  Types()[name] = std::move(info);
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : &it->second;
}

float FieldValue::Float() const {
  std::optional<float> value = TextScan::Number<float>(TextScan::Trim(text_));
  if (!value) Bad("a number", text_);
  return *value;
}

int FieldValue::Int() const {
  std::optional<int> value = TextScan::Number<int>(TextScan::Trim(text_));
  if (!value) Bad("an integer", text_);
  return *value;
}

bool FieldValue::Bool() const {
  std::string_view t = TextScan::Trim(text_);
  if (t == "true" || t == "True" || t == "1") return true;
  if (t == "false" || t == "False" || t == "0") return false;
  Bad("true or false", text_);
}

std::vector<float> FieldValue::Floats() const {
  std::vector<float> out;
  std::string_view rest = TextScan::Trim(text_);
  while (!rest.empty()) {
    // For "1, 2" the comma ends the first number and Trim drops the space after it. Two commas in
    // a row leave an empty piece, which is refused.
    size_t end = rest.find_first_of(" \t,");
    std::optional<float> value = TextScan::Number<float>(rest.substr(0, end));
    if (!value) Bad("numbers", text_);
    out.push_back(*value);
    rest = end == std::string_view::npos ? std::string_view{} : TextScan::Trim(rest.substr(end + 1));
  }
  return out;
}

Vec2 FieldValue::ToVec2() const {
  auto v = Floats();
  if (v.size() != 2) Bad("two numbers", text_);
  return {v[0], v[1]};
}

Vec3 FieldValue::ToVec3() const {
  auto v = Floats();
  if (v.size() == 2) return {v[0], v[1], 0};
  if (v.size() != 3) Bad("three numbers", text_);
  return {v[0], v[1], v[2]};
}

Color FieldValue::ToColor() const {
  std::string_view t = TextScan::Trim(text_);
  if (!t.empty() && t.front() == '#') {
    std::string_view hex = t.substr(1);
    if (hex.size() != 6 && hex.size() != 8) Bad("a colour", text_);
    // Six digits mean an opaque colour: "#FF8000" gives the bytes 255, 128, 0 and alpha 255.
    int a = hex.size() == 8 ? HexByte(hex.substr(6, 2), text_) : 255;
    return Color::FromBytes(HexByte(hex.substr(0, 2), text_), HexByte(hex.substr(2, 2), text_),
                            HexByte(hex.substr(4, 2), text_), a);
  }
  auto v = Floats();
  if (v.size() == 3) return {v[0], v[1], v[2], 1};
  if (v.size() != 4) Bad("a colour", text_);
  return {v[0], v[1], v[2], v[3]};
}

void FieldValue::ObjectRef(std::function<void(GameObject*)> assign) const {
  std::string path(TextScan::Trim(text_));
  LayoutContext& context = context_;
  // The path is copied because the field's text is a view that may be gone when the action runs.
  // The context is held by reference and must outlive the action.
  context_.Defer([path, &context, assign = std::move(assign)] {
    GameObject* target = context.Resolve(path);
    if (!target) throw LayoutError("no object at path \"" + path + "\"");
    assign(target);
  });
}

}  // namespace meow
