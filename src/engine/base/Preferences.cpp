/*
 * Keeps typed values in one in-memory map that the getters and setters work on; Load fills it from
 * an XML file and Save writes it back, so changes reach the disk only through Save. A second file,
 * the last good copy, trails the main one: a whole load or a repeated save of the same text brings
 * it level, while a save of new text gives it the previous content, if known. When the main file
 * does not read whole, Load turns to that copy.
 */
#include "engine/base/Preferences.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/FloatText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/TextScan.h"

#include <map>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>
#include <variant>

namespace meow {
namespace {

using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

// Sorted by key, so equal contents give equal XML text, which Save relies on to skip a write.
Store& Values() {
  static Store store;
  return store;
}

// What the file holds when it was read or written whole, and what its last
// good copy holds.
struct Copies {
  // Empty until a load or save succeeds; damaged bytes are not put here, so they cannot replace
  // the last good copy.
  std::optional<std::string> committed;
  std::optional<std::string> lastGood;
  Preferences::LoadOutcome lastLoad = Preferences::LoadOutcome::NoFile;
};

Copies& Saved() {
  static Copies copies;
  return copies;
}

template <typename T>
const T* Find(std::string_view key) {
  const auto entry = Values().find(key);
  // get_if gives null for a value of another type, so GetInt on a key holding a Float returns the
  // default rather than converting it.
  return entry == Values().end() ? nullptr : std::get_if<T>(&entry->second);
}

void Put(std::string_view key, Value value) {
  Store& store = Values();
  const auto entry = store.find(key);
  // Assigning may change the type: after SetFloat on an Int key, GetInt gives its default.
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
      // A repeated key takes the later entry, whatever its type.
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

// The entries of a preferences file; `problem` says why it is not whole
// (empty when every entry was read).
Store ParseStore(const std::string& bytes, std::string& problem) {
  // `problem` is written only on trouble, so the caller passes it empty and tests it afterwards.
  Store store;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
  const pugi::xml_node root = document.child("Preferences");
  if (!parsed || !root) {
    problem = std::string("unreadable (") + parsed.description() + ")";
    return store;
  }
  int skipped = 0;
  for (const pugi::xml_node& node : root.children()) {
    // Nodes that are not elements are passed over without counting as damage. An invalid element
    // counts, but the entries around it are still kept.
    if (node.type() == pugi::node_element && !ReadEntry(node, store)) ++skipped;
  }
  if (skipped > 0) problem = "skipped " + std::to_string(skipped) + " invalid entries";
  return store;
}

std::filesystem::path LastGoodPath() { return Paths::PersistentDataPath() / Preferences::LastGoodFileName(); }

void RefreshLastGood(const std::string& bytes) {
  Copies& copies = Saved();
  if (!copies.lastGood) copies.lastGood = AtomicFile::ReadAll(LastGoodPath());
  if (copies.lastGood == bytes) return;
  if (!AtomicFile::Write(LastGoodPath(), bytes)) {
    Log::Warning("Preferences: the last good copy was not refreshed");
    // Forgetting the cached bytes makes the next call read the disk again instead of relying on a
    // state that may not be there.
    copies.lastGood.reset();
    return;
  }
  copies.lastGood = bytes;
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
    // These kind names are the ones ReadEntry accepts; a new type needs a branch in both, or its
    // entries count as damage.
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
  std::ostringstream stream;
  document.save(stream, "  ", pugi::format_default, pugi::encoding_utf8);
  const std::string text = stream.str();

  const std::filesystem::path& folder = Paths::PersistentDataPath();
  std::error_code error;
  Copies& copies = Saved();
  // The file already holds exactly this: it is not written again (its last
  // good copy still becomes the same, as after a write).
  if (copies.committed == text && std::filesystem::exists(folder / FileName(), error)) {
    RefreshLastGood(text);
    return true;
  }
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Error("Preferences: cannot create " + folder.string() + ": " + error.message());
    return false;
  }
  if (!AtomicFile::Write(folder / FileName(), text)) return false;
  // Comes after the write has succeeded, so the older content becomes the spare for the new file.
  // Saving B over A leaves B in the file and A in the copy; saving B once more makes both B.
  if (copies.committed) RefreshLastGood(*copies.committed);
  copies.committed = text;
  return true;
}

Preferences::LoadOutcome Preferences::Load() {
  Values().clear();
  Copies& copies = Saved();
  // Forgets the bytes of an earlier load, since the data folder may have been changed in between.
  copies = {};
  const std::filesystem::path path = Paths::PersistentDataPath() / FileName();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return copies.lastLoad = LoadOutcome::NoFile;

  const std::optional<std::string> bytes = AtomicFile::ReadAll(path);
  std::string problem = bytes ? std::string() : "cannot be read";
  Store store = bytes ? ParseStore(*bytes, problem) : Store{};
  if (problem.empty()) {
    Values() = std::move(store);
    copies.committed = *bytes;
    RefreshLastGood(*bytes);
    return copies.lastLoad = LoadOutcome::Loaded;
  }
  Log::Error("Preferences: " + path.string() + " is damaged: " + problem);

  if (const std::optional<std::string> lastGood = AtomicFile::ReadAll(LastGoodPath())) {
    std::string lastGoodProblem;
    Store restored = ParseStore(*lastGood, lastGoodProblem);
    // The copy is used only when it is whole; a partly readable one is not mixed with the entries
    // rescued from the main file.
    if (lastGoodProblem.empty()) {
      Log::Warning("Preferences: restored from " + LastGoodPath().string());
      Values() = std::move(restored);
      copies.committed = copies.lastGood = *lastGood;
      return copies.lastLoad = LoadOutcome::RestoredFromLastGood;
    }
  }
  Log::Warning("Preferences: no good copy is left; kept the " + std::to_string(store.size()) + " readable entries");
  // `committed` is still empty here, so the next Save writes the file and leaves the last good
  // copy untouched.
  Values() = std::move(store);
  return copies.lastLoad = LoadOutcome::Damaged;
}

Preferences::LoadOutcome Preferences::LastLoad() { return Saved().lastLoad; }

}  // namespace meow
