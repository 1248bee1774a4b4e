#include "engine/base/Preferences.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/FloatText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/TextScan.h"

#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>
#include <variant>

namespace meow {
namespace {

using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

Store& Values() {
  static Store store;
  return store;
}

template <typename T>
const T* Find(std::string_view key) {
  const auto entry = Values().find(key);
  return entry == Values().end() ? nullptr : std::get_if<T>(&entry->second);
}

void Put(std::string_view key, Value value) {
  Store& store = Values();
  const auto entry = store.find(key);
  if (entry != store.end())
    entry->second = std::move(value);
  else
    store.emplace(std::string(key), std::move(value));
}

// Reads one <Int|Float|String key=".." value=".."/> entry; false when it is not valid.
bool ReadEntry(const pugi::xml_node& node, Store& store) {
  const pugi::xml_attribute key = node.attribute("key");
  const pugi::xml_attribute value = node.attribute("value");
  if (!key || !value) return false;
  const std::string_view name = node.name();
  if (name == "Int") {
    if (const std::optional<int> number = TextScan::Number<int>(value.value())) {
      store.insert_or_assign(key.value(), *number);
      return true;
    }
  } else if (name == "Float") {
    if (const std::optional<float> number = FloatText::Parse(value.value())) {
      store.insert_or_assign(key.value(), *number);
      return true;
    }
  } else if (name == "String") {
    store.insert_or_assign(key.value(), std::string(value.value()));
    return true;
  }
  return false;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const int* value = Find<int>(key);
  return value != nullptr ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) { return Values().contains(key); }

void Preferences::DeleteKey(std::string_view key) {
  const auto entry = Values().find(key);
  if (entry != Values().end()) Values().erase(entry);
}

void Preferences::DeleteAll() { Values().clear(); }

bool Preferences::Save() {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("Preferences");
  for (const auto& [key, value] : Values()) {
    const char* kind = "String";
    std::string text;
    if (const int* number = std::get_if<int>(&value)) {
      kind = "Int";
      text = std::to_string(*number);
    } else if (const float* real = std::get_if<float>(&value)) {
      kind = "Float";
      text = FloatText::Format(*real);
    } else {
      text = std::get<std::string>(value);
    }
    pugi::xml_node node = root.append_child(kind);
    node.append_attribute("key") = key.c_str();
    node.append_attribute("value") = text.c_str();
  }
  std::ostringstream text;
  document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);

  const std::filesystem::path& folder = Paths::PersistentDataPath();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Error("Preferences: cannot create " + folder.string() + ": " + error.message());
    return false;
  }
  return AtomicFile::Write(folder / FileName(), text.str());
}

void Preferences::Load() {
  Values().clear();
  const std::filesystem::path path = Paths::PersistentDataPath() / FileName();
  const std::optional<std::string> bytes = AtomicFile::ReadAll(path);
  if (!bytes) {
    std::error_code error;
    if (std::filesystem::exists(path, error))
      Log::Error("Preferences: cannot read " + path.string() + ", starting with empty preferences");
    return;
  }

  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(bytes->data(), bytes->size());
  const pugi::xml_node root = document.child("Preferences");
  if (!parsed || !root) {
    Log::Error("Preferences: " + path.string() + " is unreadable (" + parsed.description() +
               "), starting with empty preferences");
    return;
  }
  Store store;
  int skipped = 0;
  for (const pugi::xml_node& node : root.children()) {
    if (node.type() == pugi::node_element && !ReadEntry(node, store)) ++skipped;
  }
  if (skipped > 0)
    Log::Warning("Preferences: skipped " + std::to_string(skipped) + " invalid entries in " + path.string());
  Values() = std::move(store);
}

}  // namespace meow
